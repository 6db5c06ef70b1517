/*
 * Counts the calls of a FrameHook callback: three engine frames give three calls, and three more
 * frames after the hook is destroyed add none.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/Engine.h"
#include "platform/services/FrameHook.h"
#include "support/EngineFixture.h"

namespace {

using services::FrameHook;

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

}  // namespace
