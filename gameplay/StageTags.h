#pragma once

// The tags level content marks its objects with.
namespace KaloGame::StageTags {

// A countable cube.
inline constexpr const char* kCube = "Cube";
inline constexpr const char* kBomb = "Bomb";
// A collider that releases its parent object at the hole's mouth.
inline constexpr const char* kChange = "change";
// On a released parent: it stays on the falling layer.
inline constexpr const char* kDestoyed = "Destoyed";

}  // namespace KaloGame::StageTags
