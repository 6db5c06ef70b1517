/*
 * Checks which voices count as playing at a given time, worked out from the start, length and loop
 * flag they were started with. Times are passed in, and starting a voice is also the moment when
 * ended ones are dropped.
 */
#include "platform/web/VoiceTimes.h"

#include <gtest/gtest.h>

namespace web {
namespace {

TEST(VoiceTimesTest, AOneShotPlaysForItsLengthALoopUntilStopped) {
    VoiceTimes voices;
    voices.Started(1, 10.0, 0.5, false);
    voices.Started(2, 10.0, 0.5, true);
    EXPECT_TRUE(voices.IsPlaying(1, 10.49));
    // The end itself is excluded: 10.0 + 0.5 is already over.
    EXPECT_FALSE(voices.IsPlaying(1, 10.5));
    EXPECT_TRUE(voices.IsPlaying(2, 100.0));
    voices.Stopped(2);
    EXPECT_FALSE(voices.IsPlaying(2, 100.0));
    EXPECT_FALSE(voices.IsPlaying(3, 10.0)) << "a voice never started";
}

TEST(VoiceTimesTest, AStoppedOneShotIsOverAtOnce) {
    VoiceTimes voices;
    voices.Started(1, 0.0, 5.0, false);
    voices.Stopped(1);
    EXPECT_FALSE(voices.IsPlaying(1, 0.1));
    // Stopping a voice again, or one that was never started, changes nothing.
    voices.Stopped(1);
    voices.Stopped(99);
    EXPECT_EQ(voices.Count(), 0u);
}

TEST(VoiceTimesTest, EndedOneShotsAreForgottenAsNewVoicesStart) {
    VoiceTimes voices;
    for (engine::AudioVoice voice = 1; voice <= 100; ++voice) {
        voices.Started(voice, static_cast<double>(voice), 0.5, false);
    }
    voices.Started(200, 0.0, 1.0, true);
    // By 1000.0 the last of the hundred one-shots has been over since 100.5. The loop is past its
    // length too, but it has to survive the clearing.
    voices.Started(201, 1000.0, 1.0, false);
    EXPECT_EQ(voices.Count(), 2u) << "the loop and the newest one-shot";
    EXPECT_TRUE(voices.IsPlaying(200, 1000.0));
}

}  // namespace
}  // namespace web
