/*
 * Sends a running level to the background by pushing SDL window events, and checks that game time,
 * physics and the swallow count stop while real time goes on. A cube is caught in mid-fall first,
 * so there is motion that a missed pause would show. The return event must then let the same cube
 * finish its fall and be counted. The test runs once for each pair of events listed at the end.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "app-window/DrawnGameTest.h"
#include "gameplay/GamePlay.h"
#include "gameplay/StageBottom.h"
#include "gameplay/StageLayout.h"
#include "gameplay/StageTags.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Transform.h"

namespace {

using KaloGame::GamePlay;

// The window events of going away and of coming back.
struct AwayAndBack {
    // Becomes the last part of the test's name, so it may hold letters and digits alone and must
    // differ between cases.
    const char* name;
    SDL_WindowEventID away;
    SDL_WindowEventID back;
};

void PushWindowEvent(SDL_WindowEventID id) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = static_cast<Uint8>(id);
    // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a negative
    // number on error. A failed ASSERT leaves this helper but not the test that called it.
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

// Runs frames until `done` holds, at most `limit`; false if it never did.
template <class Done>
bool RunUntil(engine::Engine& engine, int limit, Done done) {
    // The condition is asked before a frame is run, so one that already holds costs no frames. It
    // is asked again on return, so it must not change anything.
    for (int frame = 0; frame < limit && !done(); ++frame) {
        engine.RunFrame();
    }
    return done();
}

// A level in a real window, sent to the background through SDL's own event queue, as the desktop sends it.
class WindowPauseTest : public apptest::DrawnGameTest, public ::testing::WithParamInterface<AwayAndBack> {};

TEST_P(WindowPauseTest, TheLevelStandsStillInTheBackgroundAndGoesOnWhenItComesBack) {
    app::GameApp game(DrawnOptions(), engine::DeviceProfiles().front(), notices, report);
    if (!game.StartError().empty()) {
        GTEST_SKIP() << game.StartError();
    }
    engine::Engine& engine = game.GetEngine();
    GamePlay& flow = *GamePlay::Instance;
    engine.RunFrames(2);
    flow.Play();
    engine.RunFrames(2);
    const std::vector<engine::SceneObject*> cubes =
        engine.GetScene().FindObjectsWithTag(KaloGame::StageTags::kCube);
    ASSERT_FALSE(cubes.empty());
    // A cube set down on the hole's mouth drops in; it is paused halfway down.
    const engine::Handle<engine::SceneObject> cube = cubes.front();
    constexpr engine::Vector3 kHole = KaloGame::StageLayout::kHoleStart;
    // Straight above the hole's centre and 0.3 up, so gravity alone takes it in.
    cube->GetTransform().SetPosition({kHole.x, 0.3f, kHole.z});
    ASSERT_TRUE(RunUntil(engine, 120, [&] { return cube->GetTransform().Position().y < -0.3f; }));
    const float toSwallow = flow.StageBottom->count;

    PushWindowEvent(GetParam().away);
    // The event is handled in a frame, so this one has to run before the readings that must stay
    // unchanged are taken.
    engine.RunFrame();
    const double gameTime = engine.Time().Time();
    const double realTime = engine.Time().RealTime();
    const engine::Vector3 where = cube->GetTransform().Position();
    engine.RunFrames(120);
    EXPECT_DOUBLE_EQ(engine.Time().Time(), gameTime);
    // Shows that the 120 frames really took time, so that unchanged game time means a pause and
    // not a stalled loop.
    EXPECT_GT(engine.Time().RealTime(), realTime + 1.5);
    // The handle is checked before it is used: a cube swallowed in the background could be gone by
    // now.
    ASSERT_TRUE(cube.IsLive());
    EXPECT_EQ(cube->GetTransform().Position(), where) << "physics stands still";
    EXPECT_EQ(flow.StageBottom->count, toSwallow);
    EXPECT_EQ(flow.GameState, KaloGame::KaloGameState::Gaming);

    PushWindowEvent(GetParam().back);
    // The count falls as cubes are swallowed, so a value below the one stored before the pause
    // means the fall was completed.
    EXPECT_TRUE(RunUntil(engine, 300, [&] { return flow.StageBottom->count < toSwallow; }))
        << "the cube goes on down and is counted";
    EXPECT_GT(engine.Time().Time(), gameTime);
}

INSTANTIATE_TEST_SUITE_P(
    WindowEvents, WindowPauseTest,
    ::testing::Values(AwayAndBack{"Minimised", SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
                      AwayAndBack{"Hidden", SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN},
                      AwayAndBack{"FocusLost", SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED}),
    [](const ::testing::TestParamInfo<AwayAndBack>& param) { return param.param.name; });

}  // namespace
