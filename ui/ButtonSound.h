#pragma once

namespace engine {
class Button;
}  // namespace engine

namespace KaloGame {

// Every click of the button plays the button clip, while an audio manager is there to play it. Added
// before the button's own listeners, the sound comes first.
void AddClickSound(engine::Button& button);

}  // namespace KaloGame
