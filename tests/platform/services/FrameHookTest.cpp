/*
 * Checks that a frame hook calls its function once for each engine frame while hook and engine
 * both live, and that either may be destroyed first.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/Engine.h"
#include "platform/services/FrameHook.h"
#include "support/EngineFixture.h"

namespace {

using engine::FrameHook;

class FrameHookTest : public testsupport::EngineTest {
protected:
    int frames = 0;
};

TEST_F(FrameHookTest, RunsOncePerFrameUntilItIsDestroyed) {
    auto hook = std::make_unique<FrameHook>(*engine, [this] { ++frames; });
    Frames(3);
    EXPECT_EQ(frames, 3);
    hook.reset();
    Frames(3);
    EXPECT_EQ(frames, 3);
}

TEST_F(FrameHookTest, LetsGoOfAnEngineThatIsDestroyedFirst) {
    auto hook = std::make_unique<FrameHook>(*engine, [this] { ++frames; });
    EXPECT_EQ(hook->GetEngine(), engine.get());
    engine.reset();
    EXPECT_EQ(hook->GetEngine(), nullptr);

    // The hook must not pass over to a later engine: frames run on this one leave the count at 0.
    engine = std::make_unique<engine::Engine>(Settings());
    Frames(2);
    EXPECT_EQ(frames, 0);
    hook.reset();  // must not reach into the engine that is gone
    Frames(1);
    EXPECT_EQ(frames, 0);
}

}  // namespace
