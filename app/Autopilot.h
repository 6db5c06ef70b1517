#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "gameplay/BombSite.h"
#include "gameplay/RouteMap.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"

namespace engine {
class Engine;
class SceneObject;
}

namespace app {

// A player for unattended runs: it moves the hole only as a finger would, through pointer events, and
// plays level after level until enough are won or one is lost too often. Driven once per frame.
class Autopilot {
public:
    // Game seconds after which an attempt counts as lost.
    static constexpr double kAttemptLimitSeconds = 90.0;
    // Losses of one level in a row after which the run gives up.
    static constexpr int kMaxLossesInARow = 3;

    // One line per attempt goes to `report`.
    Autopilot(engine::Engine& engine, int levelsToWin, std::ostream& report);

    // Call after each frame.
    void Tick();
    bool Finished() const { return m_exitCode.has_value(); }
    // 0 when the levels were won, 1 when a level was lost too often; absent while playing.
    std::optional<int> ExitCode() const { return m_exitCode; }

private:
    void StartAttempt();
    // The loaded level's cubes, bombs and composites, for the attempt.
    void CollectStage();
    // Those of `objects` still in the scene and active.
    static std::vector<engine::SceneObject*> Live(const std::vector<engine::Handle<engine::SceneObject>>& objects);
    void FinishAttempt(bool won);
    // Next after a win, retry after a loss, once no result of the finished attempt is still pending.
    void Continue();
    void Steer();
    // Something on the falling layer: its middle seen from above, and the height of its bottom.
    struct Falling {
        engine::Vector2 middle;
        float bottom = 0.0f;
    };
    std::vector<Falling> FallingObjects() const;
    // The live bombs, each given the room the hole keeps from it now.
    std::vector<KaloGame::BombSite> FindBombs() const;
    // A cube still lying on the floor, not dropping in.
    static bool Chaseable(const engine::SceneObject& cube);
    // Where to chase the chosen cube to, or none when no cube is left to chase.
    std::optional<engine::Vector2> ChooseTarget(const std::vector<KaloGame::BombSite>& bombs);
    // The next spot for the target point, at most `maxStep` away: towards `target` and clear of the bombs,
    // or away from one that is too close, even with `target` reached.
    engine::Vector2 NextPoint(engine::Vector2 from, engine::Vector2 target,
                              const std::vector<KaloGame::BombSite>& bombs, float maxStep) const;
    void MovePointer(engine::Vector2 worldStep);
    void ReleasePointer();

    engine::Engine& m_engine;
    int m_levelsToWin;
    std::ostream& m_report;
    std::optional<int> m_exitCode;
    int m_wins = 0;
    int m_lossesInARow = 0;
    bool m_inAttempt = false;
    std::optional<bool> m_lastWon;  // the finished attempt, until the player moves on
    int m_attemptLevel = 0;
    double m_attemptStart = 0.0;
    bool m_pointerDown = false;
    engine::Vector2 m_pointer{};
    // The cube chased now, how long it has been chased, and cubes given up on for this attempt.
    std::string m_targetName;
    double m_targetSince = 0.0;
    std::set<std::string> m_passedOver;
    // Ways out from the hole, the spot to swallow the chosen cube from, and the ways back from there;
    // searched again every little while.
    std::vector<engine::Handle<engine::SceneObject>> m_cubes;
    std::vector<engine::Handle<engine::SceneObject>> m_bombs;
    std::vector<engine::Handle<engine::SceneObject>> m_composites;
    KaloGame::RouteMap m_routes;
    std::optional<engine::Vector2> m_target;
    engine::Handle<engine::SceneObject> m_targetCube;
    KaloGame::RouteMap m_wayToTarget;
    std::optional<double> m_routesBuiltAt;
    bool m_closeToBombs = false;
};

}  // namespace app
