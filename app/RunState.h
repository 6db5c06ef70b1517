#pragma once

#include <cstdint>
#include <string>

namespace engine {
class Engine;
}  // namespace engine

namespace app {

// What a replay compares with its recording once per second of game time: the hole's place, the score,
// the level and the cubes still on the stage. Lengths are whole millimetres, so that the state reads the
// same on every machine and in every file.
struct RunState {
    double gameTime = 0.0;
    int64_t holeX = 0;
    int64_t holeZ = 0;
    int score = 0;
    int level = 0;
    int cubes = 0;
    // Over every field above and each live cube's position, in stage order.
    uint64_t hash = 0;

    bool operator==(const RunState&) const = default;
};

// The running game's state; a game with no flow controller reads as all zero.
RunState ReadRunState(const engine::Engine& engine);

// "score 120 (recorded 130), cube positions" and the like: every field in which `replayed` differs.
std::string DescribeDifference(const RunState& recorded, const RunState& replayed);

// Once per second of game time: true after the first frame whose game time passes a whole second.
class StateCheckTimer {
public:
    bool Due(double gameTime);

private:
    int64_t m_lastSecond = 0;
};

}  // namespace app
