/*
 * Plays whole headless games with a given seed and compares what they leave behind: the values
 * stored by a short run, or the autopilot's report of three levels. Each run gets a new data
 * folder, so nothing carries over and the seed is the only input that changes.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/GameApp.h"
#include "app/HeadlessGameTest.h"
#include "core/Game.h"
#include "platform/engine/PreferenceStore.h"
#include "support/TempFolder.h"

namespace {

// What a short run stored that it drew at random: the guest name and the A/B group.
struct Drawn {
    std::string guestName;
    int abGroup;

    bool operator==(const Drawn&) const = default;
};

class SeededRunTest : public apptest::HeadlessGameTest {
protected:
    Drawn Run(std::optional<uint32_t> seed) {
        const testsupport::TempFolder data;
        app::Options options = HeadlessOptions(10);
        options.dataDirectory = data.Path();
        options.seed = seed;
        {
            // The inner block destroys the game before its store is opened again below.
            app::GameApp game(options, engine::DeviceProfiles().front(), notices, report);
            game.Run();
        }
        engine::PreferenceStore stored(data.Path() / engine::PreferenceStore::kFileName);
        return {stored.GetString("UserName"), stored.GetInt("AB_UseALevel")};
    }

    // The autopilot's report of three levels played with `seed`, which must all be won.
    std::string Autoplay(uint32_t seed) {
        const testsupport::TempFolder data;
        app::Options options = HeadlessOptions(3 * 90 * 60);
        options.dataDirectory = data.Path();
        options.seed = seed;
        options.autoplay = true;
        options.levels = 3;
        // A stream of its own, so that the returned text holds this run alone.
        std::ostringstream played;
        {
            app::GameApp game(options, engine::DeviceProfiles().front(), notices, played);
            game.Run();
            EXPECT_EQ(game.ExitCode(), 0) << "seed " << seed << ":\n" << played.str();
        }
        // Three wins from level 1 lead to level 4.
        EXPECT_EQ(
            engine::PreferenceStore(data.Path() / engine::PreferenceStore::kFileName).GetInt("LevelNum"), 4)
            << "seed " << seed;
        return played.str();
    }

    std::ostringstream report;
};

TEST_F(SeededRunTest, TheSameSeedDrawsTheSameGuestNameAndABGroup) {
    const Drawn first = Run(4242);
    EXPECT_FALSE(first.guestName.empty());
    EXPECT_EQ(Run(4242), first);
    // Among a few other seeds, at least one draws another guest name.
    bool differs = false;
    for (const uint32_t seed : {1u, 2u, 3u}) {
        // Once one seed differs, the remaining ones are not run.
        differs = differs || Run(seed).guestName != first.guestName;
    }
    EXPECT_TRUE(differs);
}

TEST_F(SeededRunTest, TheSameSeedPlaysTheSameAndOtherSeedsPlayOtherwiseAndStillWin) {
    const std::string first = Autoplay(4242);
    EXPECT_EQ(Autoplay(4242), first);
    bool differs = false;
    for (const uint32_t seed : {1u, 2u, 3u}) {
        // Autoplay stands first so that it runs for every seed, even after a difference was found,
        // because it also checks that the seed wins.
        differs = Autoplay(seed) != first || differs;
    }
    EXPECT_TRUE(differs) << first;
}

}  // namespace
