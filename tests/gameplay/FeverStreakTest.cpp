/*
 * Enough swallows in a short time switch the magnet's range on. The tests lower the counter's
 * remaining count directly, run frames in between and read the range.
 */
#include <gtest/gtest.h>

#include "gameplay/FeverStreak.h"
#include "gameplay/HoleFixture.h"

namespace {

using gameplaytest::HoleTest;
using KaloGame::FeverStreak;

class FeverStreakTest : public HoleTest {
protected:
    // `cubes` swallows, one every `frames` frames of 0.02 s, as the counter counts them.
    void Swallow(int cubes, int frames) {
        for (int i = 0; i < cubes; ++i) {
            counter().count -= 1.0f;
            Frames(frames);
        }
    }
};

TEST_F(FeverStreakTest, AQuickStreakOfSwallowsSwitchesFeverOnAndASlowOneDoesNot) {
    struct Case {
        const char* what;
        int cubes;
        int framesApart;
        bool fever;
    };
    // Ten swallows have nine gaps: 5 frames each make 0.9 s, and 15 frames each make 2.7 s, too
    // slow for the streak. With no frames in between, the count drops by ten at once, and all ten
    // must be counted.
    const Case cases[] = {
        {"ten within two seconds", FeverStreak::kStreakCubes, 5, true},
        {"one short of the streak", FeverStreak::kStreakCubes - 1, 5, false},
        {"ten over three seconds", FeverStreak::kStreakCubes, 15, false},
        {"ten in one frame", FeverStreak::kStreakCubes, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetCubeNum(40);
        Frames(1);
        magnet().SetRangeActive(false);
        Swallow(c.cubes, c.framesApart);
        Frames(1);
        EXPECT_EQ(magnet().RangeActive(), c.fever);
        // Let any fever run out before the next case.
        Frames(250);
        ASSERT_FALSE(magnet().RangeActive());
    }
}

TEST_F(FeverStreakTest, ANewLevelStartsTheStreakAfresh) {
    SetCubeNum(40);
    Frames(1);
    // Eight swallows, then three in the new level, would pass ten if they were added up. Seven
    // more make 3 + 7 = 10.
    Swallow(FeverStreak::kStreakCubes - 2, 2);
    SetCubeNum(40);
    Frames(1);
    Swallow(3, 2);
    EXPECT_FALSE(magnet().RangeActive());
    Swallow(FeverStreak::kStreakCubes - 3, 2);
    EXPECT_TRUE(magnet().RangeActive());
}

}  // namespace
