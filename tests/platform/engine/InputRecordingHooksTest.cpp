/*
 * Drives the two seams that a recording or a replay needs: a hook that is handed a frame's queued
 * input events before they take effect, and a clock that can be swapped for one with given
 * readings. Events are queued, then ApplyQueuedEvents passes them through the hook and applies
 * whatever the vector holds afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"

namespace {

using engine::InputEvent;
using Kind = engine::InputEvent::Kind;

TEST(InputRecordingHooksTest, TheFrameHookSeesEveryQueuedEventInOrderBeforeItIsApplied) {
    engine::Input input;
    std::vector<InputEvent> seen;
    input.SetFrameEventsHook([&](std::vector<InputEvent>& events) {
        // Copied, because the vector belongs to the input and the check runs after the hook has
        // returned.
        seen = events;
        EXPECT_FALSE(input.PointerHeld()) << "nothing of the frame is applied yet";
    });
    input.QueuePointerDown({10.0f, 20.0f});
    input.QueueKeyDown(engine::Key::N);
    input.QueueApplicationPause(true);
    input.ApplyQueuedEvents();
    const std::vector<InputEvent> expected = {
        {Kind::Down, {10.0f, 20.0f}}, {Kind::Key, {}, engine::Key::N}, {Kind::Pause}};
    EXPECT_EQ(seen, expected);
    EXPECT_TRUE(input.PointerHeld());
    EXPECT_TRUE(input.KeyWentDown(engine::Key::N));
}

TEST(InputRecordingHooksTest, EventsTheHookPutsInPlaceAreAppliedInsteadOfTheQueuedOnes) {
    engine::Input input;
    input.SetFrameEventsHook([](std::vector<InputEvent>& events) {
        events = {{Kind::Down, {5.0f, 6.0f}}, {Kind::Move, {7.0f, 8.0f}}};
    });
    input.QueueKeyDown(engine::Key::Escape);
    input.QueuePointerUp({1.0f, 1.0f});
    input.ApplyQueuedEvents();
    EXPECT_FALSE(input.KeyWentDown(engine::Key::Escape));
    EXPECT_TRUE(input.PointerHeld());
    // The move comes after the press in the replaced list, so its position is the one that
    // remains.
    EXPECT_EQ(input.PointerPosition().x, 7.0f);
    EXPECT_EQ(input.PointerPosition().y, 8.0f);
}

// Hands out given readings, as a replay's clock does.
class ReadingsClock final : public engine::RealClock {
public:
    explicit ReadingsClock(std::vector<double> readings) : m_readings(std::move(readings)) {}
    // Needs at least one Tick first: m_next starts at 0 and the current reading sits one before
    // it. After the first Tick this is reading 0.
    double Seconds() const override { return m_readings[m_next - 1]; }
    void Tick() override { ++m_next; }

private:
    std::vector<double> m_readings;
    size_t m_next = 0;
};

TEST(InputRecordingHooksTest, AReplacedClockDrivesTheFramesAndTheOldOneIsHandedBack) {
    engine::Engine engine;
    std::unique_ptr<engine::RealClock> old =
        engine.ReplaceClock(std::make_unique<ReadingsClock>(std::vector<double>{0.25, 0.3, 0.55}));
    ASSERT_NE(old, nullptr);
    engine.RunFrame();
    EXPECT_DOUBLE_EQ(engine.Time().RealTime(), 0.25);
    engine.RunFrame();
    // The second frame lasts the difference of two readings, 0.3 - 0.25.
    EXPECT_NEAR(engine.Time().UnscaledDeltaTime(), 0.05f, 1e-6f);
    engine.RunFrame();
    EXPECT_NEAR(engine.Time().UnscaledDeltaTime(), 0.25f, 1e-6f) << "a frame is as long as the clock says";
    // The frames add up to the last reading: 0.25 + 0.05 + 0.25.
    EXPECT_NEAR(engine.Time().Time(), 0.55, 1e-9);
}

}  // namespace
