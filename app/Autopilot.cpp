#include "app/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <numbers>
#include <ostream>

#include "core/Game.h"
#include "gameplay/Control.h"
#include "gameplay/GamePlay.h"
#include "gameplay/HoleTriggers.h"
#include "gameplay/StageLayout.h"
#include "gameplay/StageTags.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "profile/User.h"

namespace app {

namespace {

using engine::Vector2;
namespace layout = KaloGame::StageLayout;

// The magnet reaches this far from the hole's centre; a bomb inside it gets pulled in.
constexpr float kMagnetReach = 1.4f;
// Room kept between the magnet's reach and a bomb's surface.
constexpr float kBombMargin = 0.3f;
// A cube chased this long without falling is passed over for a while.
constexpr double kChaseLimitSeconds = 4.0;
// Directions tried for each step of the target point.
constexpr int kHeadings = 24;
// Cubes lower than this are already falling through the mouth.
constexpr float kFallingHeight = layout::kFloorTop - 0.05f;
// A cube between the floor and the shaft's top is outside the mouth as soon as the hole moves on, and
// back on the resting layer inside the floor. So the hole slows down and centres under one dropping there.
constexpr float kDropStartHeight = layout::kFloorTop + 0.2f;
constexpr float kShaftTop = KaloGame::HoleTriggers::kShaftTop;
constexpr float kStepWhileFalling = 0.05f;
// The pointer is lifted and put down again at the centre before it nears the screen's edge.
constexpr float kPointerEdge = 0.15f;

Vector2 Flat(engine::Vector3 v) {
    return {v.x, v.z};
}

float Clearance(Vector2 point, const std::vector<Vector2>& centres, const std::vector<float>& radii) {
    float nearest = std::numeric_limits<float>::max();
    for (size_t i = 0; i < centres.size(); ++i) {
        nearest = std::min(nearest, Vector2::Distance(point, centres[i]) - radii[i]);
    }
    return nearest;
}

// Distance from `point` to the segment from `a` to `b`.
float DistanceToSegment(Vector2 point, Vector2 a, Vector2 b) {
    const Vector2 ab = b - a;
    const float lengthSquared = Vector2::Dot(ab, ab);
    const float t =
        lengthSquared > 0.0f ? std::clamp(Vector2::Dot(point - a, ab) / lengthSquared, 0.0f, 1.0f) : 0.0f;
    return Vector2::Distance(point, a + ab * t);
}

}  // namespace

Autopilot::Autopilot(engine::Engine& engine, int levelsToWin, std::ostream& report)
    : m_engine(engine), m_levelsToWin(levelsToWin), m_report(report) {}

void Autopilot::Tick() {
    KaloGame::GamePlay* flow = KaloGame::GamePlay::Instance.Get();
    if (flow == nullptr || Finished()) {
        return;
    }
    switch (flow->GameState) {
        case KaloGame::KaloGameState::Hall:
            // No title screen yet: this is what its play button does.
            flow->Play();
            StartAttempt();
            break;
        case KaloGame::KaloGameState::Gaming:
            if (!m_inAttempt) {
                StartAttempt();
            }
            if (m_engine.Time().Time() - m_attemptStart > kAttemptLimitSeconds) {
                // Out of time: the attempt ends as a lost level does.
                flow->GameFail();
                break;
            }
            Steer();
            break;
        case KaloGame::KaloGameState::Result:
            if (m_inAttempt) {
                FinishAttempt(KaloGame::Game::User().LevelNum() > m_attemptLevel);
            }
            // A result call still pending (a late cube or bomb) would end the next attempt at once: wait
            // it out on the result screen, as a player reading the screen does.
            if (m_lastWon && !flow->IsCallPending("GameSuccess") && !flow->IsCallPending("GameFail")) {
                Continue();
            }
            break;
    }
}

void Autopilot::StartAttempt() {
    m_inAttempt = true;
    m_attemptLevel = KaloGame::Game::User().LevelNum();
    m_attemptStart = m_engine.Time().Time();
    m_targetName.clear();
    m_passedOver.clear();
}

void Autopilot::FinishAttempt(bool won) {
    KaloGame::GamePlay& flow = *KaloGame::GamePlay::Instance;
    ReleasePointer();
    m_inAttempt = false;
    const double seconds = m_engine.Time().Time() - m_attemptStart;
    char duration[32];
    std::snprintf(duration, sizeof duration, "%.1f", seconds);
    m_report << "level " << m_attemptLevel << (won ? " won" : " lost") << " in " << duration << " s, score "
             << flow.Score() << std::endl;
    if (won) {
        m_lossesInARow = 0;
        if (++m_wins >= m_levelsToWin) {
            m_exitCode = 0;
            return;
        }
    } else if (++m_lossesInARow >= kMaxLossesInARow) {
        m_exitCode = 1;
        return;
    }
    m_lastWon = won;
}

void Autopilot::Continue() {
    KaloGame::GamePlay& flow = *KaloGame::GamePlay::Instance;
    // No result screens yet: this is what their next and retry buttons do.
    if (*m_lastWon) {
        flow.NextLevel();
    } else {
        flow.Restart();
        flow.SetScore(0);
    }
    m_lastWon.reset();
    StartAttempt();
}

std::vector<Autopilot::Bomb> Autopilot::FindBombs() const {
    std::vector<Bomb> bombs;
    for (const engine::SceneObject* object :
         m_engine.GetScene().FindObjectsWithTag(KaloGame::StageTags::kBomb)) {
        if (!object->ActiveInHierarchy()) {
            continue;
        }
        const engine::Transform& transform = object->GetTransform();
        const engine::Vector3 scale = transform.LossyScale();
        bombs.push_back({Flat(transform.Position()), 0.5f * std::max(scale.x, scale.z)});
    }
    return bombs;
}

std::optional<Vector2> Autopilot::ChooseTarget(Vector2 from, const std::vector<Bomb>& bombs) {
    const KaloGame::GamePlay& flow = *KaloGame::GamePlay::Instance;
    struct Candidate {
        const engine::SceneObject* object;
        Vector2 position;
    };
    std::vector<Candidate> cubes;
    for (const engine::SceneObject* object :
         m_engine.GetScene().FindObjectsWithTag(KaloGame::StageTags::kCube)) {
        const engine::Vector3 position = object->GetTransform().Position();
        if (!object->ActiveInHierarchy() || position.y < kFallingHeight ||
            object->Layer() == layout::kFallingLayer) {
            continue;
        }
        // Beyond the hole's circle and its mouth: nothing can reach it.
        if (Vector2::Distance(Flat(position), flow.StageCenterV2) >
            flow.HoleMoveRadius() + layout::kHoleMouthRadius) {
            continue;
        }
        cubes.push_back({object, Flat(position)});
    }
    if (cubes.empty()) {
        return std::nullopt;
    }

    const double now = m_engine.Time().Time();
    const auto chased = std::find_if(cubes.begin(), cubes.end(), [&](const Candidate& cube) {
        return cube.object->Name() == m_targetName;
    });
    if (chased != cubes.end() && now - m_targetSince > kChaseLimitSeconds) {
        m_passedOver.insert(m_targetName);
    }
    const bool allPassedOver = std::all_of(cubes.begin(), cubes.end(), [&](const Candidate& cube) {
        return m_passedOver.contains(cube.object->Name());
    });
    if (allPassedOver) {
        m_passedOver.clear();
    }

    // Nearest first; a cube next to a bomb or behind one costs as if it were much further away.
    const Candidate* best = nullptr;
    float bestCost = std::numeric_limits<float>::max();
    for (const Candidate& cube : cubes) {
        if (m_passedOver.contains(cube.object->Name())) {
            continue;
        }
        float cost = Vector2::Distance(from, cube.position);
        for (const Bomb& bomb : bombs) {
            const float keepAway = kMagnetReach + bomb.radius + kBombMargin;
            if (Vector2::Distance(cube.position, bomb.position) < keepAway) {
                cost += 2.0f * flow.HoleMoveRadius();
            } else if (DistanceToSegment(bomb.position, from, cube.position) < keepAway) {
                cost += flow.HoleMoveRadius();
            }
        }
        if (cost < bestCost) {
            bestCost = cost;
            best = &cube;
        }
    }
    if (best == nullptr) {
        return std::nullopt;
    }
    if (best->object->Name() != m_targetName) {
        m_targetName = best->object->Name();
        m_targetSince = now;
    }
    return best->position;
}

Vector2 Autopilot::NextPoint(Vector2 from, Vector2 target, const std::vector<Bomb>& bombs) const {
    const KaloGame::GamePlay& flow = *KaloGame::GamePlay::Instance;
    const float maxStep = KaloGame::Control::kMaxStepMotion * m_engine.Time().FixedDeltaTime();
    std::vector<Vector2> centres;
    std::vector<float> radii;
    for (const Bomb& bomb : bombs) {
        centres.push_back(bomb.position);
        radii.push_back(kMagnetReach + bomb.radius + kBombMargin);
    }
    const float distance = Vector2::Distance(from, target);
    if (distance < 1e-4f) {
        return from;
    }
    const float step = std::min(maxStep, distance);
    // The magnet is kept off the bombs; a cube next to one is pulled in from its far side.
    const Vector2 straight = from + (target - from) * (step / distance);
    if (Clearance(straight, centres, radii) > 0.0f) {
        return straight;
    }
    // Else the clear heading that gets closest; when already too close, any heading that backs off.
    std::optional<Vector2> best;
    float bestDistance = std::numeric_limits<float>::max();
    const float here = Clearance(from, centres, radii);
    for (int i = 0; i < kHeadings; ++i) {
        const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kHeadings;
        const Vector2 next = from + Vector2{std::cos(angle), std::sin(angle)} * step;
        if (Vector2::Distance(next, flow.StageCenterV2) > flow.HoleMoveRadius()) {
            continue;
        }
        const float clearance = Clearance(next, centres, radii);
        if (clearance <= 0.0f && clearance <= here) {
            continue;
        }
        const float left = Vector2::Distance(next, target);
        if (left < bestDistance) {
            bestDistance = left;
            best = next;
        }
    }
    if (best) {
        return *best;
    }
    return from;
}

std::optional<Vector2> Autopilot::DroppingCube() const {
    const KaloGame::GamePlay& flow = *KaloGame::GamePlay::Instance;
    const Vector2 hole = Flat(flow.Control->GetTransform().Position());
    for (const engine::SceneObject* object :
         m_engine.GetScene().FindObjectsWithTag(KaloGame::StageTags::kCube)) {
        const engine::Vector3 position = object->GetTransform().Position();
        if (object->ActiveInHierarchy() && object->Layer() == layout::kFallingLayer &&
            position.y < kDropStartHeight && position.y > kShaftTop &&
            Vector2::Distance(Flat(position), hole) < layout::kHoleMouthRadius) {
            return Flat(position);
        }
    }
    return std::nullopt;
}

void Autopilot::Steer() {
    const KaloGame::GamePlay& flow = *KaloGame::GamePlay::Instance;
    const Vector2 point = Flat(flow.Control->MovePoint->Position());
    const std::vector<Bomb> bombs = FindBombs();
    const std::optional<Vector2> target = ChooseTarget(point, bombs);
    Vector2 next = target ? NextPoint(point, *target, bombs) : point;
    if (const std::optional<Vector2> dropping = DroppingCube()) {
        // Slowly centre the shaft under it, so that it neither leaves the mouth nor catches on the rim.
        const Vector2 step = *dropping - point;
        const float length = step.Length();
        next = length > kStepWhileFalling ? point + step * (kStepWhileFalling / length) : *dropping;
    }
    MovePointer(next - point);
}

void Autopilot::MovePointer(Vector2 worldStep) {
    engine::Input& input = m_engine.GetInput();
    const engine::Screen& screen = m_engine.GetScreen();
    const float width = static_cast<float>(screen.Width());
    const float height = static_cast<float>(screen.Height());
    const Vector2 centre{0.5f * width, 0.5f * height};
    if (!m_pointerDown) {
        m_pointer = centre;
        input.QueuePointerDown(m_pointer);
        m_pointerDown = true;
        return;
    }
    // Control moves the target point by the pointer's motion in play units times the step time.
    const float dt = m_engine.Time().FixedDeltaTime();
    const Vector2 pixels{worldStep.x / dt * width / KaloGame::Control::kPlayUnitsWide,
                         worldStep.y / dt * height / KaloGame::Control::kPlayUnitsHigh};
    const Vector2 next = m_pointer + pixels;
    if (next.x < kPointerEdge * width || next.x > (1.0f - kPointerEdge) * width ||
        next.y < kPointerEdge * height || next.y > (1.0f - kPointerEdge) * height) {
        // Like a finger on a trackpad: lift, and put down again in the middle.
        input.QueuePointerUp(m_pointer);
        m_pointer = centre;
        input.QueuePointerDown(m_pointer);
        return;
    }
    m_pointer = next;
    input.QueuePointerMove(m_pointer);
}

void Autopilot::ReleasePointer() {
    if (m_pointerDown) {
        m_engine.GetInput().QueuePointerUp(m_pointer);
        m_pointerDown = false;
    }
}

}  // namespace app
