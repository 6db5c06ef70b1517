#pragma once

namespace engine {
class SceneObject;
}  // namespace engine

namespace validator {

class FileErrors;

// Checks a fresh copy of a level template: the Stage and its cube count, what each tagged object
// carries, the starting layer, and where everything starts (inside the play area, away from the hole's
// start, resting, not overlapping, small enough for the hole's mouth).
void CheckLevel(const engine::SceneObject& root, FileErrors& errors);

}  // namespace validator
