/*
 * Steps the schedule through writes, copies and page hiding, with the clock passed in as plain
 * numbers so that no test has to wait. A write makes a copy due after the delay, Start claims it
 * once the time has come, and Finished must follow before another can start.
 */
#include "platform/web/StorageSyncSchedule.h"

#include <gtest/gtest.h>

#include <optional>

namespace web {
namespace {

constexpr double kDelay = 2.0;

TEST(StorageSyncScheduleTest, ABurstOfWritesMakesOneCopyADelayAfterTheFirst) {
    StorageSyncSchedule schedule(kDelay);
    EXPECT_EQ(schedule.Due(), std::nullopt);
    EXPECT_FALSE(schedule.Start(100.0));
    schedule.Written(10.0);
    schedule.Written(11.0);
    schedule.Written(11.9);
    // Counted from the first write, 10.0 + 2.0; the later writes don't push it back.
    EXPECT_EQ(schedule.Due(), 12.0);
    EXPECT_FALSE(schedule.Start(11.99));
    EXPECT_TRUE(schedule.Start(12.0));
    EXPECT_FALSE(schedule.Start(12.0)) << "one copy for the burst";
    schedule.Finished(true, 12.5);
    EXPECT_EQ(schedule.Due(), std::nullopt);
    EXPECT_FALSE(schedule.Start(50.0));
}

TEST(StorageSyncScheduleTest, WritesDuringACopyAskForAnotherAfterItNeverTwoAtOnce) {
    StorageSyncSchedule schedule(kDelay);
    schedule.Written(0.0);
    ASSERT_TRUE(schedule.Start(2.0));
    schedule.Written(2.1);
    EXPECT_EQ(schedule.Due(), std::nullopt) << "nothing starts while a copy runs";
    EXPECT_FALSE(schedule.Start(10.0));
    schedule.Finished(true, 10.0);
    // The write during the copy was due at 2.1 + 2.0 = 4.1. That is already past at 10.0, so the
    // next Start succeeds at once.
    EXPECT_EQ(schedule.Due(), 4.1);
    EXPECT_TRUE(schedule.Start(10.0));
}

TEST(StorageSyncScheduleTest, HidingThePageCopiesAtOnceOnlyWhatIsNotCopiedYet) {
    StorageSyncSchedule schedule(kDelay);
    schedule.Urgent(1.0);
    EXPECT_FALSE(schedule.Start(1.0)) << "nothing written, nothing to copy";
    schedule.Written(1.0);
    schedule.Urgent(1.5);
    // Without the urgent call this copy would wait until 1.0 + 2.0 = 3.0.
    EXPECT_TRUE(schedule.Start(1.5));
    schedule.Written(1.6);
    // Asked for while a copy runs, the urgency is remembered: the next copy starts at 1.8 instead
    // of 1.6 + 2.0 = 3.6.
    schedule.Urgent(1.7);
    EXPECT_FALSE(schedule.Start(1.7)) << "still one copy at a time";
    schedule.Finished(true, 1.8);
    EXPECT_TRUE(schedule.Start(1.8)) << "the write made meanwhile goes at once";
}

TEST(StorageSyncScheduleTest, AFailedCopyIsTriedAgainAfterTheDelay) {
    StorageSyncSchedule schedule(kDelay);
    schedule.Written(0.0);
    ASSERT_TRUE(schedule.Start(2.0));
    schedule.Finished(false, 3.0);
    EXPECT_FALSE(schedule.Running());
    // The delay runs from the failure at 3.0, not from the write at 0.0.
    EXPECT_EQ(schedule.Due(), 5.0);
    EXPECT_TRUE(schedule.Start(5.0));
}

}  // namespace
}  // namespace web
