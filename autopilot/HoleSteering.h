#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"
#include "tools/rules/BombSite.h"
#include "tools/rules/RouteMap.h"
#include "tools/rules/SwallowSpotCache.h"

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace autopilot {

// The autopilot's finger: once per frame of play it picks a cube, finds a way to it round the bombs and
// moves the hole a step along it, only through pointer events, as a player's drag would. When bombs
// block every cube left, it leads the one in the way off with the magnet. Its seed sets its manner: how
// briskly it moves, and which of two cubes about as near it goes for first.
class HoleSteering {
public:
    HoleSteering(engine::Engine& engine, uint32_t seed);

    // For a new attempt at the loaded level.
    void Reset();
    void Steer();
    void ReleasePointer();

private:
    // The loaded level's cubes, bombs and composites, for the attempt.
    void CollectStage();
    // Those of `objects` still in the scene and active.
    static std::vector<engine::SceneObject*> Live(
        const std::vector<engine::Handle<engine::SceneObject>>& objects);
    // Chooses the cube to chase afresh when it is time to.
    void RefreshTarget(engine::Vector2 point);
    // What is in the mouth below the hole at `hole`: something dropping through the floor or resting on the
    // shaft's rim to centre under, and whether anything is still on its way down to the counter.
    struct Shaft {
        std::optional<engine::Vector2> dropping;
        bool busy = false;
    };
    Shaft LookIntoShaft(engine::Vector2 hole) const;
    // Something on the falling layer: its middle seen from above, and the height of its bottom.
    struct Falling {
        engine::Vector2 middle;
        float bottom = 0.0f;
    };
    std::vector<Falling> FallingObjects() const;
    // The live bombs, each given the room the hole keeps from it now.
    std::vector<rules::BombSite> FindBombs() const;
    // Held still until the mouth releases it: no pull moves it.
    static bool Held(const engine::SceneObject& bomb);
    // A cube still lying on the floor, not dropping in.
    static bool Chaseable(const engine::SceneObject& cube);
    // Where to chase the chosen cube to from `from`, or none when no cube is left to chase.
    std::optional<engine::Vector2> ChooseTarget(const std::vector<rules::BombSite>& bombs,
                                                engine::Vector2 from);
    // The next spot for the target point, at most `maxStep` away: towards `target` and clear of the bombs,
    // or away from one that is too close, even with `target` reached.
    engine::Vector2 NextPoint(engine::Vector2 from, engine::Vector2 target,
                              const std::vector<rules::BombSite>& bombs, float maxStep) const;
    void MovePointer(engine::Vector2 worldStep);
    // With no cube to be had: the bomb nearest the cube nearest the hole is the one to lead away.
    void ChooseLure(engine::Vector2 from);
    // Where the hole stands to pull that bomb away from the cube with the magnet, mouth clear of it.
    std::optional<engine::Vector2> LurePoint() const;
    // How much farther than it is the cube seems this attempt; at least 1.
    float Preference(const engine::SceneObject& cube) const;

    engine::Engine& m_engine;
    std::mt19937 m_random;
    float m_cruiseSpeed = 0.0f;
    std::unordered_map<const engine::SceneObject*, float> m_preferences;
    bool m_pointerDown = false;
    engine::Vector2 m_pointer{};
    std::vector<engine::Handle<engine::SceneObject>> m_cubes;
    std::vector<engine::Handle<engine::SceneObject>> m_bombs;
    std::vector<engine::Handle<engine::SceneObject>> m_composites;
    // The cube chased now, how long it has been chased, and cubes given up on for this attempt.
    std::string m_targetName;
    double m_targetSince = 0.0;
    std::set<std::string> m_passedOver;
    // Ways out from the hole, and the spot to swallow the chosen cube from; searched again every little
    // while.
    rules::RouteMap m_routes;
    std::optional<engine::Vector2> m_target;
    engine::Handle<engine::SceneObject> m_targetCube;
    std::optional<double> m_routesBuiltAt;
    // The room kept from bombs: the whole magnet's, the mouth's only, or the mouth's only from bombs held
    // still while the magnet pulls a cube in.
    enum class BombRoom { Full, Close, Pulling };
    static constexpr size_t kBombRooms = 3;
    BombRoom m_bombRoom = BombRoom::Full;
    // The spots each cube may be swallowed from, one cache per room: each gives the bombs other circles.
    std::array<rules::SwallowSpotCache, kBombRooms> m_spotCaches;
    // Since when something has been dropping in without going down, and the way off it once it stalled.
    std::optional<double> m_droppingSince;
    struct BackOff {
        engine::Vector2 to;
        double until = 0.0;
    };
    std::optional<BackOff> m_backOff;
    engine::Handle<engine::SceneObject> m_luredBomb;
    engine::Handle<engine::SceneObject> m_blockedCube;
};

}  // namespace autopilot
