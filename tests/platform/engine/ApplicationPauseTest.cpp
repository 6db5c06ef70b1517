#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Component.h"
#include "support/EngineFixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class PauseListener : public engine::Component {
public:
    std::vector<bool> calls;

protected:
    void OnApplicationPause(bool paused) override { calls.push_back(paused); }
};

// The backend's window events reach the components through the input queue, as the window feeds them.
class ApplicationPauseTest : public testsupport::EngineTest {
protected:
    PauseListener& AddListener() { return scene().CreateObject("listener").AddComponent<PauseListener>(); }
    void Queue(std::initializer_list<bool> events) {
        for (const bool paused : events) {
            engine->GetInput().QueueApplicationPause(paused);
        }
    }
};

TEST_F(ApplicationPauseTest, EachChangeOfThePauseStateReachesTheComponentsOnceInTheNextFrame) {
    PauseListener& listener = AddListener();
    Frames(1);

    Queue({true});
    EXPECT_THAT(listener.calls, IsEmpty()) << "queued events wait for the next frame";
    Frames(1);
    EXPECT_THAT(listener.calls, ElementsAre(true));
    EXPECT_TRUE(engine->GetInput().ApplicationPaused());

    // A minimise that also takes the focus, over two frames: still one pause.
    Queue({true});
    Frames(1);
    Queue({true});
    Frames(3);
    EXPECT_THAT(listener.calls, ElementsAre(true));

    Queue({false, false});
    Frames(1);
    EXPECT_THAT(listener.calls, ElementsAre(true, false));
    EXPECT_FALSE(engine->GetInput().ApplicationPaused());
}

TEST_F(ApplicationPauseTest, APauseAndAReturnInOneFrameCancelAndTheLastEventWins) {
    PauseListener& listener = AddListener();
    Frames(1);

    Queue({true, false});
    Frames(1);
    EXPECT_THAT(listener.calls, IsEmpty());

    Queue({false, true});
    Frames(1);
    EXPECT_THAT(listener.calls, ElementsAre(true));
}

TEST_F(ApplicationPauseTest, OnlyStartedEnabledComponentsHearIt) {
    PauseListener& started = AddListener();
    PauseListener& disabled = AddListener();
    disabled.SetEnabled(false);
    Frames(1);
    PauseListener& fresh = AddListener();

    Queue({true});
    Frames(1);

    EXPECT_THAT(started.calls, ElementsAre(true));
    EXPECT_THAT(disabled.calls, IsEmpty());
    EXPECT_THAT(fresh.calls, IsEmpty()) << "the pause comes before this frame's start phase";
}

}  // namespace
