#include "autopilot/HoleSteering.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "gameplay/Control.h"
#include "gameplay/GamePlay.h"
#include "gameplay/HoleTriggers.h"
#include "gameplay/Magnite.h"
#include "gameplay/Stage.h"
#include "gameplay/StageLayout.h"
#include "gameplay/StageTags.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/physics/RigidBody.h"
#include "tools/rules/SwallowSpots.h"

namespace autopilot {

namespace {

using engine::Vector2;
namespace layout = KaloGame::StageLayout;
namespace swallow = rules::SwallowSpots;

// Bombs move, and so does the hole: the ways round them are searched again this often.
constexpr double kRouteRefreshSeconds = 0.2;
// Room kept between the mouth and a bomb when no cube can be swallowed from farther off.
constexpr float kCloseMargin = 0.1f;
// A cube chased this long without falling is passed over for a while.
constexpr double kChaseLimitSeconds = 4.0;
// Directions tried for each step of the target point.
constexpr int kHeadings = 24;
// A step that gets less than this share of its length done is pressing against the rim.
constexpr float kLeastProgress = 0.25f;
// Cubes lower than this are already falling through the mouth.
constexpr float kFallingHeight = layout::kFloorTop - 0.05f;
// Something whose bottom is between the floor and the shaft's top is outside the mouth as soon as the
// hole moves on, and back on the resting layer inside the floor; something too wide to drop straight in
// rests on the shaft's rim. So the hole slows down and centres under anything dropping there.
constexpr float kDropStartHeight = layout::kFloorTop + 0.2f;
constexpr float kDropEndHeight = KaloGame::HoleTriggers::kShaftTop - 0.3f;
constexpr float kStepWhileFalling = 0.05f;
// Something still on the shaft's rim after this long is wedged there (against the fence, or against
// others that came in with it): the hole moves off it this far, so that it settles back on the floor,
// and comes back for it.
constexpr double kStalledDropSeconds = 1.5;
constexpr float kBackOffDistance = 2.0f;
constexpr double kBackOffSeconds = 0.5;
// Travel per second: a brisk finger (somewhat less brisk on some attempts), and a gentler one while the
// shaft holds what is still on its way to the counter, which its walls would otherwise slam about.
constexpr float kCruiseSpeed = 10.0f;
constexpr float kSlowestCruise = 0.85f;
constexpr float kBusyShaftSpeed = 4.0f;
// A cube may seem up to this much farther than it is, so that seeds choose differently among near ones.
constexpr float kMostPreference = 1.3f;
// Leading a bomb away, the mouth keeps this far off it: more than the room kept coming close to bombs,
// less than the magnet's reach beyond the mouth, so the magnet has it. Once it rolls faster than this, the
// hole stands off beyond the magnet's reach and lets it roll.
constexpr float kLureGap = 0.25f;
constexpr float kLureSpeed = 0.8f;
constexpr float kStandOffGap = layout::kMagnetRadius - layout::kHoleMouthRadius + 0.3f;
constexpr float kCounterBottom =
    KaloGame::HoleTriggers::kCounterCentreY - 0.5f * KaloGame::HoleTriggers::kCounterSize.y;
// The pointer is lifted and put down again at the centre before it nears the screen's edge.
constexpr float kPointerEdge = 0.15f;

Vector2 Flat(engine::Vector3 v) {
    return {v.x, v.z};
}

// `point`, or the nearest point to it that the hole's centre may reach.
Vector2 InHoleCircle(Vector2 point) {
    const KaloGame::GamePlay& flow = *KaloGame::GamePlay::Instance;
    const Vector2 offset = point - flow.StageCenterV2;
    return offset.Length() > flow.HoleMoveRadius()
               ? flow.StageCenterV2 + offset * (flow.HoleMoveRadius() / offset.Length())
               : point;
}

Vector2 Heading(int index) {
    return Vector2::FromAngle(2.0f * std::numbers::pi_v<float> * static_cast<float>(index) / kHeadings);
}

}  // namespace

HoleSteering::HoleSteering(engine::Engine& engine, uint32_t seed) : m_engine(engine), m_random(seed) {}

void HoleSteering::Reset() {
    m_cruiseSpeed = std::uniform_real_distribution<float>(kSlowestCruise, 1.0f)(m_random) * kCruiseSpeed;
    m_luredBomb = nullptr;
    m_blockedCube = nullptr;
    m_targetName.clear();
    m_passedOver.clear();
    m_routesBuiltAt.reset();
    m_target.reset();
    m_bombRoom = BombRoom::Full;
    m_droppingSince.reset();
    m_backOff.reset();
    for (rules::SwallowSpotCache& cache : m_spotCaches) {
        cache.Clear();
    }
    CollectStage();
}

std::vector<rules::BombSite> HoleSteering::FindBombs() const {
    // Fever widens the magnet: bombs are given that much more room while it lasts. Coming close, only
    // the mouth itself is kept off them, with a little to spare; pulling a cube in with the magnet, only
    // off those held still, which no pull moves.
    const KaloGame::Magnite* magnet = KaloGame::GamePlay::Instance->Magnite.Get();
    const float full = magnet != nullptr && magnet->RangeActive()
                           ? KaloGame::Magnite::kFeverScale.x - layout::kMagnetRadius
                           : 0.0f;
    constexpr float close = kCloseMargin - rules::kBombMargin;
    std::vector<rules::BombSite> bombs;
    for (const engine::SceneObject* object : Live(m_bombs)) {
        const bool pulls = m_bombRoom == BombRoom::Pulling && Held(*object);
        // A bomb's object scales a ball one unit across.
        const engine::Transform& transform = object->GetTransform();
        rules::BombSite bomb = rules::BombFootprint(transform.Position(), transform.LossyScale());
        bomb.radius += m_bombRoom == BombRoom::Close || pulls ? close : full;
        bombs.push_back(bomb);
    }
    return bombs;
}

bool HoleSteering::Held(const engine::SceneObject& bomb) {
    const auto* body = bomb.GetComponent<engine::RigidBody>();
    return body != nullptr && body->IsKinematic();
}

bool HoleSteering::Chaseable(const engine::SceneObject& cube) {
    if (!cube.ActiveInHierarchy() || cube.GetTransform().Position().y < kFallingHeight) {
        return false;
    }
    // On the falling layer beside the opening it rests on the shaft's rim: the hole must still come
    // under it.
    const engine::Vector3 hole = KaloGame::GamePlay::Instance->Control->GetTransform().Position();
    return cube.Layer() != layout::kFallingLayer ||
           Vector2::Distance(Flat(cube.GetTransform().Position()), Flat(hole)) >= layout::kHoleMouthRadius;
}

std::optional<Vector2> HoleSteering::ChooseTarget(const std::vector<rules::BombSite>& bombs, Vector2 from) {
    struct Candidate {
        engine::SceneObject* object;
        size_t slot;  // in m_cubes
        Vector2 position;
        float halfWidth;
        float nearest;  // no way to a spot for it is shorter
    };
    const bool pulling = m_bombRoom == BombRoom::Pulling;
    const swallow::Take take = pulling ? swallow::Take::Magnet : swallow::Take::Mouth;
    std::vector<Candidate> cubes;
    for (size_t slot = 0; slot < m_cubes.size(); ++slot) {
        engine::SceneObject* object = m_cubes[slot].Get();
        if (object != nullptr && Chaseable(*object)) {
            const engine::Transform& transform = object->GetTransform();
            const Vector2 position = Flat(transform.Position());
            const float halfWidth = 0.5f * std::min(transform.LossyScale().x, transform.LossyScale().z);
            const float reach = (pulling ? layout::kMagnetRadius : layout::kHoleMouthRadius) + halfWidth;
            cubes.push_back({object, slot, position, halfWidth, Vector2::Distance(from, position) - reach});
        }
    }
    const double now = m_engine.Time().Time();
    if (now - m_targetSince > kChaseLimitSeconds &&
        std::any_of(cubes.begin(), cubes.end(),
                    [&](const Candidate& cube) { return cube.object->Name() == m_targetName; })) {
        m_passedOver.insert(m_targetName);
    }
    std::sort(cubes.begin(), cubes.end(),
              [](const Candidate& a, const Candidate& b) { return a.nearest < b.nearest; });

    // Nearest by the way round the bombs first; the ones whose straight distance is already longer than
    // the best way found need no search. A cube with no spot to swallow it from is left for now: bombs
    // move, and so do cubes.
    auto choose = [&]() -> std::optional<std::pair<engine::SceneObject*, Vector2>> {
        std::optional<std::pair<engine::SceneObject*, Vector2>> best;
        float bestCost = std::numeric_limits<float>::max();
        for (const Candidate& cube : cubes) {
            if (cube.nearest >= bestCost) {
                break;
            }
            if (m_passedOver.contains(cube.object->Name())) {
                continue;
            }
            const swallow::SpotChoices& choices = m_spotCaches[static_cast<size_t>(m_bombRoom)].ClearSpots(
                cube.slot, cube.position, cube.halfWidth, bombs, take);
            if (const std::optional<swallow::Spot> spot = swallow::NearestSpot(choices, m_routes)) {
                const float cost = spot->distance * Preference(*cube.object);
                if (cost < bestCost) {
                    bestCost = cost;
                    best = {cube.object, spot->at};
                }
            }
        }
        return best;
    };
    auto best = choose();
    if (!best && !m_passedOver.empty()) {
        // Every cube left has been passed over: try them all again.
        m_passedOver.clear();
        best = choose();
    }
    if (!best) {
        return std::nullopt;
    }
    if (best->first->Name() != m_targetName) {
        m_targetName = best->first->Name();
        m_targetSince = now;
    }
    m_targetCube = best->first;
    return best->second;
}

Vector2 HoleSteering::NextPoint(Vector2 from, Vector2 target, const std::vector<rules::BombSite>& bombs,
                                float maxStep) const {
    const float distance = Vector2::Distance(from, target);
    const float here = rules::BombClearance(from, bombs);
    if (distance < 1e-4f && here > 0.0f) {
        return from;
    }
    const float step = distance < 1e-4f ? maxStep : std::min(maxStep, distance);
    // A way point past the rim would only press the hole against it: along the rim instead.
    const Vector2 straight =
        InHoleCircle(distance < 1e-4f ? from : from + (target - from) * (step / distance));
    const bool moves = distance < 1e-4f || Vector2::Distance(straight, from) > kLeastProgress * step;
    if (moves && rules::BombClearance(straight, bombs) > 0.0f) {
        return straight;
    }
    // Else the clear heading that gets closest; when already too close, the one that backs off most. The
    // hole's circle holds the spots, its rim included: backing off along it is how a hole that starts
    // beside a bomb gets away.
    std::optional<Vector2> best;
    float bestScore = std::numeric_limits<float>::max();
    for (int i = 0; i < kHeadings; ++i) {
        const Vector2 next = InHoleCircle(from + Heading(i) * step);
        const float clearance = rules::BombClearance(next, bombs);
        if (clearance <= 0.0f && clearance <= here) {
            continue;
        }
        const float score = here > 0.0f ? Vector2::Distance(next, target) : -clearance;
        if (score < bestScore) {
            bestScore = score;
            best = next;
        }
    }
    return best.value_or(from);
}

std::vector<HoleSteering::Falling> HoleSteering::FallingObjects() const {
    std::vector<Falling> falling;
    for (const engine::SceneObject* cube : Live(m_cubes)) {
        if (cube->Layer() == layout::kFallingLayer) {
            const engine::Transform& transform = cube->GetTransform();
            const engine::Vector3 position = transform.Position();
            falling.push_back({Flat(position), position.y - 0.5f * transform.LossyScale().y});
        }
    }
    // A composite by the middle of its parts; its origin is its base.
    for (const engine::SceneObject* composite : Live(m_composites)) {
        if (composite->Layer() != layout::kFallingLayer) {
            continue;
        }
        Vector2 sum{};
        int parts = 0;
        for (const auto& part : composite->Children()) {
            if (part->CompareTag(KaloGame::StageTags::kChange)) {
                sum = sum + Flat(part->GetTransform().Position());
                ++parts;
            }
        }
        if (parts > 0) {
            falling.push_back(
                {sum * (1.0f / static_cast<float>(parts)), composite->GetTransform().Position().y});
        }
    }
    return falling;
}

void HoleSteering::CollectStage() {
    m_cubes.clear();
    m_preferences.clear();
    m_bombs.clear();
    m_composites.clear();
    const KaloGame::Stage* stage = KaloGame::GamePlay::Instance->GetStage();
    if (stage == nullptr) {
        return;
    }
    for (const auto& child : stage->Object().Children()) {
        engine::SceneObject& object = *child;
        if (object.CompareTag(KaloGame::StageTags::kCube)) {
            m_cubes.emplace_back(&object);
            m_preferences[&object] = std::uniform_real_distribution<float>(1.0f, kMostPreference)(m_random);
        } else if (object.CompareTag(KaloGame::StageTags::kBomb)) {
            m_bombs.emplace_back(&object);
        } else if (std::any_of(object.Children().begin(), object.Children().end(), [](const auto& part) {
                       return part->CompareTag(KaloGame::StageTags::kChange);
                   })) {
            m_composites.emplace_back(&object);
        }
    }
}

std::vector<engine::SceneObject*> HoleSteering::Live(
    const std::vector<engine::Handle<engine::SceneObject>>& objects) {
    std::vector<engine::SceneObject*> live;
    for (const engine::Handle<engine::SceneObject>& object : objects) {
        if (engine::SceneObject* present = object.Get(); present != nullptr && present->ActiveInHierarchy()) {
            live.push_back(present);
        }
    }
    return live;
}

void HoleSteering::RefreshTarget(Vector2 point) {
    const KaloGame::GamePlay& flow = *KaloGame::GamePlay::Instance;
    const double now = m_engine.Time().Time();
    // Searched again every little while, and at once when the chased cube has dropped in.
    const engine::SceneObject* chased = m_targetCube.Get();
    const bool targetGone = m_target && (chased == nullptr || !Chaseable(*chased));
    if (m_routesBuiltAt && now - *m_routesBuiltAt < kRouteRefreshSeconds && !targetGone) {
        return;
    }
    // The ways out from the hole choose the cube, and lead there. When bombs have been pushed up against
    // the last cubes, it dares to come closer to them, and then to pull a cube in with the magnet.
    for (const BombRoom room : {BombRoom::Full, BombRoom::Close, BombRoom::Pulling}) {
        m_bombRoom = room;
        const std::vector<rules::BombSite> bombs = FindBombs();
        m_routes.Build(point, bombs, flow.StageCenterV2, flow.HoleMoveRadius());
        m_target = ChooseTarget(bombs, point);
        if (m_target) {
            break;
        }
    }
    if (m_target) {
        m_luredBomb = nullptr;
    } else {
        ChooseLure(point);
        // Leading a bomb, the hole comes as close as the mouth allows, so that the magnet has it; waiting
        // with nothing to chase, it keeps the magnet off every bomb.
        m_bombRoom = m_luredBomb ? BombRoom::Close : BombRoom::Full;
    }
    m_routesBuiltAt = now;
}

void HoleSteering::ChooseLure(Vector2 from) {
    auto nearest = [](const std::vector<engine::SceneObject*>& objects, Vector2 to, auto&& keep) {
        engine::SceneObject* found = nullptr;
        float best = std::numeric_limits<float>::max();
        for (engine::SceneObject* object : objects) {
            const float distance = Vector2::Distance(Flat(object->GetTransform().Position()), to);
            if (keep(*object) && distance < best) {
                best = distance;
                found = object;
            }
        }
        return found;
    };
    engine::SceneObject* cube = nearest(Live(m_cubes), from, Chaseable);
    m_blockedCube = cube;
    m_luredBomb = cube == nullptr ? nullptr
                                  : nearest(Live(m_bombs), Flat(cube->GetTransform().Position()),
                                            [](const engine::SceneObject& bomb) { return !Held(bomb); });
}

std::optional<Vector2> HoleSteering::LurePoint() const {
    const engine::SceneObject* bomb = m_luredBomb.Get();
    const engine::SceneObject* cube = m_blockedCube.Get();
    if (bomb == nullptr || cube == nullptr || !bomb->ActiveInHierarchy()) {
        return std::nullopt;
    }
    const engine::Transform& transform = bomb->GetTransform();
    const rules::BombSite site = rules::BombFootprint(transform.Position(), transform.LossyScale());
    const Vector2 away = site.centre - Flat(cube->GetTransform().Position());
    const Vector2 direction = away.Length() > 1e-3f ? away * (1.0f / away.Length()) : Vector2{0.0f, 1.0f};
    const auto* body = bomb->GetComponent<engine::RigidBody>();
    const bool rolling = body != nullptr && body->Velocity().Length() > kLureSpeed;
    const float gap = rolling ? kStandOffGap : kLureGap;
    return InHoleCircle(site.centre + direction * (layout::kHoleMouthRadius + site.radius + gap));
}

float HoleSteering::Preference(const engine::SceneObject& cube) const {
    const auto found = m_preferences.find(&cube);
    return found == m_preferences.end() ? 1.0f : found->second;
}

HoleSteering::Shaft HoleSteering::LookIntoShaft(Vector2 hole) const {
    Shaft shaft;
    for (const Falling& object : FallingObjects()) {
        if (Vector2::Distance(object.middle, hole) >= layout::kHoleMouthRadius) {
            continue;
        }
        shaft.busy = shaft.busy || object.bottom > kCounterBottom;
        if (!shaft.dropping && object.bottom < kDropStartHeight && object.bottom > kDropEndHeight) {
            shaft.dropping = object.middle;
        }
    }
    return shaft;
}

void HoleSteering::Steer() {
    const KaloGame::GamePlay& flow = *KaloGame::GamePlay::Instance;
    const Vector2 point = Flat(flow.Control->MovePoint->Position());
    RefreshTarget(point);
    const std::vector<rules::BombSite> bombs = FindBombs();
    const Shaft shaft = LookIntoShaft(Flat(flow.Control->GetTransform().Position()));
    const float maxStep = (shaft.busy ? kBusyShaftSpeed : m_cruiseSpeed) * m_engine.Time().FixedDeltaTime();
    const double now = m_engine.Time().Time();
    if (m_backOff && now < m_backOff->until) {
        MovePointer(NextPoint(point, m_backOff->to, bombs, maxStep) - point);
        return;
    }
    m_backOff.reset();
    if (!shaft.dropping) {
        m_droppingSince.reset();
    } else if (!m_droppingSince) {
        m_droppingSince = now;
    } else if (now - *m_droppingSince > kStalledDropSeconds) {
        m_droppingSince.reset();
        const Vector2 away = point - *shaft.dropping;
        const Vector2 direction = away.Length() > 1e-3f ? away * (1.0f / away.Length()) : Vector2{0.0f, 1.0f};
        m_backOff = BackOff{point + direction * kBackOffDistance, now + kBackOffSeconds};
    }
    // With nothing to chase or lure it stays where it is, unless a bomb is rolling up.
    const Vector2 goal = m_target ? m_routes.Waypoint(*m_target, point) : LurePoint().value_or(point);
    Vector2 next = NextPoint(point, goal, bombs, maxStep);
    if (shaft.dropping) {
        // Slowly centre the shaft under it, so that it neither leaves the mouth nor catches on the rim;
        // unless that nears a bomb, which matters more.
        const Vector2 step = *shaft.dropping - point;
        const float length = step.Length();
        const Vector2 centring =
            length > kStepWhileFalling ? point + step * (kStepWhileFalling / length) : *shaft.dropping;
        if (rules::BombClearance(centring, bombs) > 0.0f) {
            next = centring;
        }
    }
    MovePointer(next - point);
}

void HoleSteering::MovePointer(Vector2 worldStep) {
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

void HoleSteering::ReleasePointer() {
    if (m_pointerDown) {
        m_engine.GetInput().QueuePointerUp(m_pointer);
        m_pointerDown = false;
    }
}

}  // namespace autopilot
