/*
 * Plays touches, mouse actions, page visibility and keys into the queue and compares the events
 * that come out at the engine's input. Each check goes the whole way: the queue delivers to an
 * engine::Input, which then applies what it was given. The queue remembers which finger or button
 * holds the pointer, so each table case starts with a new queue, while the later tests keep one
 * queue over several deliveries to check what carries over.
 */
#include "platform/web/BrowserInputQueue.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace web {
namespace {

using engine::InputEvent;
using Kind = engine::InputEvent::Kind;

constexpr engine::Vector2 kA{10.0f, 20.0f};
constexpr engine::Vector2 kB{30.0f, 40.0f};
// The DOM numbers mouse buttons 0 for main, 1 for middle and 2 for right.
constexpr int kRightButton = 2;

// The events the engine's input receives from one delivery, as its frame sees them.
std::vector<InputEvent> Delivered(BrowserInputQueue& queue) {
    // A new input for each call, so whatever is seen came from this delivery and not from an
    // earlier one.
    engine::Input input;
    std::vector<InputEvent> seen;
    // Has to be set before the events are applied. The hook copies the list out; if it is never
    // called, the result stays empty.
    input.SetFrameEventsHook([&seen](std::vector<InputEvent>& events) { seen = events; });
    queue.DeliverTo(input);
    input.ApplyQueuedEvents();
    return seen;
}

TEST(BrowserInputQueueTest, TheFirstFingerOrTheMainMouseButtonIsThePointer) {
    struct Case {
        const char* name;
        std::function<void(BrowserInputQueue&)> page;
        std::vector<InputEvent> expected;
    };
    const std::vector<Case> cases = {
        {"a drag with one finger",
         [](BrowserInputQueue& q) {
             // The id is neither 0 nor 1 on purpose: a finger leads because it came first, not
             // because of its number.
             q.TouchStarted(7, kA);
             q.TouchMoved(7, kB);
             q.TouchEnded(7, kB);
         },
         {{Kind::Down, kA}, {Kind::Move, kB}, {Kind::Up, kB}}},
        {"a second finger is not the pointer",
         [](BrowserInputQueue& q) {
             q.TouchStarted(1, kA);
             // Finger 1 still holds the pointer, so the press, move and lift of finger 2 all
             // vanish.
             q.TouchStarted(2, kB);
             q.TouchMoved(2, kA);
             q.TouchEnded(2, kA);
             q.TouchEnded(1, kB);
         },
         {{Kind::Down, kA}, {Kind::Up, kB}}},
        {"after the first finger lifts the next one leads",
         [](BrowserInputQueue& q) {
             q.TouchStarted(1, kA);
             q.TouchEnded(1, kA);
             q.TouchStarted(2, kB);
         },
         {{Kind::Down, kA}, {Kind::Up, kA}, {Kind::Down, kB}}},
        {"a mouse drag, with hovering before it",
         [](BrowserInputQueue& q) {
             // A move with no button held is still reported, unlike a move made while a finger
             // leads.
             q.MouseMoved(kA);
             q.MousePressed(BrowserInputQueue::kMainButton, kA);
             q.MouseMoved(kB);
             q.MouseReleased(BrowserInputQueue::kMainButton, kB);
         },
         {{Kind::Move, kA}, {Kind::Down, kA}, {Kind::Move, kB}, {Kind::Up, kB}}},
        {"other mouse buttons do nothing",
         [](BrowserInputQueue& q) {
             q.MousePressed(kRightButton, kA);
             q.MouseReleased(kRightButton, kA);
         },
         {}},
        {"the mouse stays out while a finger holds the pointer",
         [](BrowserInputQueue& q) {
             q.TouchStarted(3, kA);
             q.MousePressed(BrowserInputQueue::kMainButton, kB);
             // This move would pass as hovering if finger 3 were not down.
             q.MouseMoved(kB);
             q.MouseReleased(BrowserInputQueue::kMainButton, kB);
             q.TouchEnded(3, kA);
         },
         {{Kind::Down, kA}, {Kind::Up, kA}}},
        {"a finger stays out while the mouse button is held",
         [](BrowserInputQueue& q) {
             q.MousePressed(BrowserInputQueue::kMainButton, kA);
             // Touch has no priority over the mouse: whichever took the pointer first keeps it
             // until it is released.
             q.TouchStarted(3, kB);
             q.TouchEnded(3, kB);
             q.MouseReleased(BrowserInputQueue::kMainButton, kA);
         },
         {{Kind::Down, kA}, {Kind::Up, kA}}},
        {"hiding and showing the page pause and resume, keys pass",
         [](BrowserInputQueue& q) {
             // In the expected key event the empty braces stand for the point, because the key
             // comes after it in the event.
             q.PageShown(false);
             q.PageShown(true);
             q.KeyPressed(engine::Key::N);
         },
         {{Kind::Pause}, {Kind::Resume}, {Kind::Key, {}, engine::Key::N}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BrowserInputQueue queue;
        c.page(queue);
        EXPECT_EQ(Delivered(queue), c.expected);
    }
}

TEST(BrowserInputQueueTest, EachDeliveryHandsOverOnlyWhatCameSinceTheLastOne) {
    BrowserInputQueue queue;
    queue.TouchStarted(1, kA);
    ASSERT_EQ(Delivered(queue).size(), 1u);
    // Nothing happened between the two deliveries, so the Down must not be handed over twice.
    EXPECT_TRUE(Delivered(queue).empty());
    // Finger 1 still leads although its Down went out in an earlier delivery, so its move is
    // passed on.
    queue.TouchMoved(1, kB);
    const std::vector<InputEvent> expected = {{Kind::Move, kB}};
    EXPECT_EQ(Delivered(queue), expected);
}

TEST(BrowserInputQueueTest, AHiddenPageReachesTheEngineAsTheApplicationPause) {
    BrowserInputQueue queue;
    // One input is kept for both deliveries, unlike in Delivered, because its paused state has to
    // last from the first to the second.
    engine::Input input;
    queue.PageShown(false);
    queue.DeliverTo(input);
    input.ApplyQueuedEvents();
    EXPECT_TRUE(input.ApplicationPaused());
    queue.PageShown(true);
    queue.DeliverTo(input);
    input.ApplyQueuedEvents();
    EXPECT_FALSE(input.ApplicationPaused());
    EXPECT_TRUE(input.ApplicationPauseChanged());
}

}  // namespace
}  // namespace web
