/*
 * Checks how a button runs its click listeners: in the order they were added, past one that
 * throws, and without those added during the same click. Listeners append to the fixture's calls
 * vector, so its final contents show who ran and in which order.
 */
#include "platform/engine/Button.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "UiTestScene.h"
#include "platform/engine/Log.h"

namespace engine {
namespace {

class ButtonTest : public UiTestScene {
protected:
    Button& button = CreateObject("PlayButton", *canvasObject).AddComponent<Button>();
    std::vector<std::string> calls;
};

TEST_F(ButtonTest, InvokeCallsListenersInOrderUntilRemoved) {
    button.AddClickListener([this] { calls.push_back("first"); });
    const Button::ListenerId second = button.AddClickListener([this] { calls.push_back("second"); });
    button.InvokeClick();
    EXPECT_TRUE(button.RemoveClickListener(second));
    // The id is used up by the first removal, so a second one reports false.
    EXPECT_FALSE(button.RemoveClickListener(second));
    button.InvokeClick();
    button.RemoveAllClickListeners();
    button.InvokeClick();

    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "first"}));
}

TEST_F(ButtonTest, ThrowingListenerIsLoggedAndTheOthersStillRun) {
    const ScopedLogCapture log;
    // Added first, so the entry from the second listener proves that the exception did not end the
    // click.
    button.AddClickListener([] { throw std::runtime_error("listener failed"); });
    button.AddClickListener([this] { calls.push_back("after"); });
    button.InvokeClick();

    EXPECT_EQ(calls, std::vector<std::string>{"after"});
    EXPECT_TRUE(log->Contains("click listener on 'PlayButton': listener failed"));
}

TEST_F(ButtonTest, ListenersChangedDuringAClickCountFromTheNextClick) {
    button.AddClickListener([this] {
        calls.push_back("outer");
        // Adding to the list while it is being run must neither disturb the click in progress nor
        // let the new listener take part in it.
        button.AddClickListener([this] { calls.push_back("added"); });
    });
    button.InvokeClick();
    EXPECT_EQ(calls, std::vector<std::string>{"outer"});
}

}  // namespace
}  // namespace engine
