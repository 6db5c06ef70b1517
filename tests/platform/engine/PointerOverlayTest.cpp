/*
 * Checks how pointer input is shared between the game and an overlay that is asked about each
 * event first. The answer to a press decides who owns the moves and the release that follow it,
 * and an overlay that claims an event during the game's press ends that press. Events are queued
 * and take effect in Frame.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Input.h"

namespace {

using engine::Input;
using engine::Vector2;
using Phase = engine::Input::PointerPhase;

// An overlay over the left half of a 100-pixel-wide screen, or over all of it while `covers` holds.
class PointerOverlayTest : public ::testing::Test {
protected:
    PointerOverlayTest() {
        input.SetPointerOverlay([this](Phase phase, Vector2 position) {
            asked.push_back(phase);
            // Unless covers is set, it claims presses alone and answers false for moves and
            // releases.
            return covers || (phase == Phase::Down && position.x < 50.0f);
        });
    }

    void Frame() { input.ApplyQueuedEvents(); }

    Input input;
    bool covers = false;
    std::vector<Phase> asked;
};

TEST_F(PointerOverlayTest, APressTheOverlayTakesNeverReachesTheGameNorDoItsMovesAndRelease) {
    input.QueuePointerDown({10.0f, 10.0f});
    Frame();
    EXPECT_FALSE(input.PointerWentDown());
    EXPECT_FALSE(input.PointerHeld());
    input.QueuePointerMove({80.0f, 10.0f});
    input.QueuePointerUp({80.0f, 10.0f});
    Frame();
    EXPECT_FALSE(input.PointerWentUp());
    EXPECT_EQ(input.PointerPosition().x, 0.0f) << "the game's pointer never moved";
    // The overlay answered false to the move and the release, yet the game did not get them:
    // having taken the press was enough.
    EXPECT_EQ(asked, (std::vector<Phase>{Phase::Down, Phase::Move, Phase::Up}));
}

TEST_F(PointerOverlayTest, APressOutsideTheOverlayIsTheGamesDragAndAll) {
    input.QueuePointerDown({80.0f, 10.0f});
    input.QueuePointerMove({20.0f, 10.0f});
    Frame();
    EXPECT_TRUE(input.PointerWentDown());
    EXPECT_TRUE(input.PointerHeld());
    EXPECT_EQ(input.PointerPosition().x, 20.0f) << "moves over the overlay belong to the game's press";
}

TEST_F(PointerOverlayTest, AnOverlayThatComesUpDuringTheGamesPressCancelsIt) {
    input.QueuePointerDown({80.0f, 10.0f});
    Frame();
    covers = true;
    input.QueuePointerMove({70.0f, 10.0f});
    Frame();
    // The game sees a release although none was queued, so it is not left with a pointer that
    // stays held.
    EXPECT_TRUE(input.PointerWentUp());
    EXPECT_FALSE(input.PointerHeld());
    input.QueuePointerUp({70.0f, 10.0f});
    Frame();
    EXPECT_FALSE(input.PointerWentUp()) << "the release went to the overlay";
}

}  // namespace
