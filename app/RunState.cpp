/*
 * Takes a snapshot of the running game that can be compared exactly, and puts into words how two
 * snapshots differ. ReadRunState rounds positions to whole millimetres and folds them, with the
 * other fields, into one hash, so that a cube out of place shows up without its position being
 * stored. StateCheckTimer picks the frames on which a snapshot is due.
 */
#include "app/RunState.h"

#include <cmath>
#include <cstring>
#include <string_view>

#include "gameplay/GamePlay.h"
#include "gameplay/Stage.h"
#include "gameplay/StageTags.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/RigidBody.h"

namespace app {

namespace {

constexpr double kMillimetresPerUnit = 1000.0;
constexpr uint64_t kFnvOffset = 14695981039346656037ull;
constexpr uint64_t kFnvPrime = 1099511628211ull;

// Rounds to the nearest whole: 1.2344 gives 1234 and -0.25 gives -250.
int64_t Millimetres(float length) {
    return std::llround(static_cast<double>(length) * kMillimetresPerUnit);
}

// FNV-1a, byte by byte, so the order of the Add calls counts.
class Fnv1a {
public:
    // Hashes the value as it lies in memory, so its type matters too: widening a field changes the
    // hash, and earlier recordings would no longer match.
    template <typename Value>
    void Add(Value value) {
        unsigned char bytes[sizeof(Value)];
        std::memcpy(bytes, &value, sizeof(Value));
        for (const unsigned char byte : bytes) {
            m_hash = (m_hash ^ byte) * kFnvPrime;
        }
    }
    uint64_t Hash() const { return m_hash; }

private:
    uint64_t m_hash = kFnvOffset;
};

void AddDifference(std::string& text, std::string_view name, auto recorded, auto replayed) {
    if (recorded != replayed) {
        text += (text.empty() ? "" : ", ") + std::string(name) + " " + std::to_string(replayed) +
                " (recorded " + std::to_string(recorded) + ")";
    }
}

}  // namespace

// Without a flow controller the hole, score, level and cubes stay zero, but the game time and the
// hash are still set.
RunState ReadRunState(const engine::Engine& engine) {
    RunState state;
    state.gameTime = engine.Time().Time();
    Fnv1a hash;
    if (const KaloGame::GamePlay* flow = KaloGame::GamePlay::Instance.Get()) {
        if (const engine::RigidBody* hole = flow->Hole.Get()) {
            const engine::Vector3 position = hole->GetTransform().Position();
            state.holeX = Millimetres(position.x);
            state.holeZ = Millimetres(position.z);
        }
        state.score = flow->Score();
        state.level = flow->CurrentLevel();
        if (const KaloGame::Stage* stage = flow->GetStage()) {
            for (const auto& child : stage->Object().Children()) {
                // Only direct children of the stage that are active and tagged as cubes count.
                if (child->ActiveInHierarchy() && child->CompareTag(KaloGame::StageTags::kCube)) {
                    const engine::Vector3 position = child->GetTransform().Position();
                    hash.Add(Millimetres(position.x));
                    hash.Add(Millimetres(position.y));
                    hash.Add(Millimetres(position.z));
                    ++state.cubes;
                }
            }
        }
    }
    hash.Add(state.gameTime);
    hash.Add(state.holeX);
    hash.Add(state.holeZ);
    hash.Add(state.score);
    hash.Add(state.level);
    hash.Add(state.cubes);
    state.hash = hash.Hash();
    return state;
}

std::string DescribeDifference(const RunState& recorded, const RunState& replayed) {
    std::string text;
    AddDifference(text, "game time", recorded.gameTime, replayed.gameTime);
    AddDifference(text, "hole x (mm)", recorded.holeX, replayed.holeX);
    AddDifference(text, "hole z (mm)", recorded.holeZ, replayed.holeZ);
    AddDifference(text, "score", recorded.score, replayed.score);
    AddDifference(text, "level", recorded.level, replayed.level);
    AddDifference(text, "live cubes", recorded.cubes, replayed.cubes);
    // The hash covers the other fields as well, so it points to the cubes only when none of those
    // differ.
    if (text.empty() && recorded.hash != replayed.hash) {
        text = "cube positions";
    }
    return text;
}

// Second 0 is never due. A jump from 1.9 to 4.2 is due once, and the next time is at 5.
bool StateCheckTimer::Due(double gameTime) {
    const auto second = static_cast<int64_t>(std::floor(gameTime));
    if (second <= m_lastSecond) {
        return false;
    }
    m_lastSecond = second;
    return true;
}

}  // namespace app
