/*
 * Checks the walk of a single ad task down a hand-made waterfall, frame by frame. Start passes the
 * fixture's recorder as the callback and sets off the first step; steps then run on later frames
 * and ask one entry apiece, and an entry that fails hands over to the next. Completing the task,
 * by an ad's report or by running out of entries, queues one callback, which arrives a frame
 * later. Several tests count frames from the request and compare them with what the adapters and
 * the recorder saw.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ads/AdTask.h"
#include "ads/AdsFixture.h"

namespace {

using adstest::Answer;
using adstest::Outcome;
using adstest::PassingAdapter;
using KaloGame::AdShow;
using KaloGame::AdTask;
using KaloGame::AdType;
using KaloGame::Advertiser;

using adstest::A;
using adstest::F;
using adstest::U;

// Tasks over waterfalls of the test's own making; the manager only lends its scene object.
class AdTaskTest : public adstest::AdsTest {
protected:
    std::shared_ptr<AdTask> Start(AdType type, std::vector<AdShow> entries) {
        auto task =
            std::make_shared<AdTask>(type, std::make_shared<AdTask::Waterfall>(std::move(entries)), Record());
        task->ReqNextAd();
        return task;
    }

    // Wake must have made the network's adapter before, as the entry takes its address; idIdx
    // reaches the adapter's show call unchanged.
    AdShow Entry(Advertiser network, int idIdx) { return {&Adapter(network), idIdx}; }
};

// With the request in frame n, the step in n+1 finds the list empty and completes the task, and
// the callback runs in n+2. The extra frames show that it comes once.
TEST_F(AdTaskTest, AnEmptyWaterfallFailsOneFrameAfterItsOnlyStep) {
    Wake({});
    Frames(1);
    const uint64_t asked = Frame();
    const auto task = Start(AdType::Interstitial, {});
    Frames(1);
    EXPECT_TRUE(task->IsFinished()) << "the first step finds no entry";
    EXPECT_TRUE(outcomes.empty());
    Frames(3);
    EXPECT_EQ(outcomes, (std::vector<Outcome>{{false, false, A, asked + 2}}));
}

// U is asked in frame n+1, A in n+2 and F in n+3; the step in n+4 finds no fourth entry, and the
// callback follows in n+5. CurrentAdIdx then stands at 3, one past the last index. The failure
// reports network A although F was asked last.
TEST_F(AdTaskTest, FailingEntriesAreAskedOneFrameApartThenTheRequestFails) {
    WakeEveryNetwork(Answer::Fail);
    Frames(1);
    const uint64_t asked = Frame();
    const auto task = Start(AdType::Banner, {Entry(U, 0), Entry(A, 1), Entry(F, 2)});
    Frames(6);
    ASSERT_EQ(Adapter(U).calls.size(), 1u);
    ASSERT_EQ(Adapter(A).calls.size(), 1u);
    ASSERT_EQ(Adapter(F).calls.size(), 1u);
    EXPECT_EQ(Adapter(U).calls[0].frame, asked + 1);
    EXPECT_EQ(Adapter(A).calls[0].frame, asked + 2);
    EXPECT_EQ(Adapter(F).calls[0].frame, asked + 3);
    EXPECT_EQ(Adapter(A).calls[0].idIdx, 1);
    EXPECT_EQ(Adapter(F).calls[0].idIdx, 2);
    EXPECT_EQ(Adapter(F).calls[0].type, AdType::Banner);
    EXPECT_EQ(outcomes, (std::vector<Outcome>{{false, false, A, asked + 5}}));
    EXPECT_EQ(task->CurrentAdIdx, 3);
}

TEST_F(AdTaskTest, EachAdTypeAsksItsOwnShowOperationAndAServedAdEndsTheWalk) {
    WakeEveryNetwork(Answer::Serve);
    for (const AdType type : {AdType::Banner, AdType::Interstitial, AdType::RewardedVideo}) {
        Start(type, {Entry(F, 0), Entry(U, 0)});
    }
    Frames(5);
    // The three tasks run side by side, so the calls to F come in the order the tasks were
    // started.
    ASSERT_EQ(Adapter(F).calls.size(), 3u);
    EXPECT_EQ(Adapter(F).calls[0].type, AdType::Banner);
    EXPECT_EQ(Adapter(F).calls[1].type, AdType::Interstitial);
    EXPECT_EQ(Adapter(F).calls[2].type, AdType::RewardedVideo);
    EXPECT_TRUE(Adapter(U).calls.empty());
    ASSERT_EQ(outcomes.size(), 3u);
    for (const Outcome& outcome : outcomes) {
        EXPECT_TRUE(outcome.isReqSucc);
        EXPECT_FALSE(outcome.isRewarded);
        EXPECT_EQ(outcome.ad, F);
    }
}

TEST_F(AdTaskTest, TheFirstCompletionWinsAndLaterOnesAreDropped) {
    Wake({{U, Answer::RewardThenClose}, {A, Answer::CloseEarly}});
    const auto rewarded = Start(AdType::RewardedVideo, {Entry(U, 0)});
    Frames(4);
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_TRUE(outcomes[0].isReqSucc);
    EXPECT_TRUE(outcomes[0].isRewarded) << "the reward came before the close";
    EXPECT_EQ(outcomes[0].ad, U);

    outcomes.clear();
    const auto closed = Start(AdType::RewardedVideo, {Entry(A, 0)});
    Frames(4);
    // Both reports come after the close has already completed the task, so neither may add a
    // second outcome or turn the first into a rewarded one.
    closed->OnAdCompletedSuccess(true, A);
    closed->OnFinished(false, false, A);
    Frames(4);
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_FALSE(outcomes[0].isRewarded);
}

// How a held rewarded request is completed, and whether the earned hook runs inside that call.
struct EarnedCase {
    const char* name;
    bool finishFirst;  // the task was completed (closed early) before the reward came
    bool isReqSucc;
    bool isRewarded;
    bool earned;
};

class AdTaskEarnedTest : public AdTaskTest, public ::testing::WithParamInterface<EarnedCase> {};

TEST_P(AdTaskEarnedTest, TheEarnedHookRunsInsideTheRewardsReportBeforeAnyFrame) {
    Wake({{A, Answer::Hold}});
    const auto task = Start(AdType::RewardedVideo, {Entry(A, 0)});
    int earned = 0;
    task->OnRewardEarned = [&earned] { ++earned; };
    Frames(2);
    // The held task can be completed by hand from here on, as the adapter was asked but reports
    // nothing.
    ASSERT_EQ(Adapter(A).kept, task);
    if (GetParam().finishFirst) {
        // Only the last case comes here: the task is already complete when the reward arrives, so
        // the reward must not run the hook.
        task->OnAdCompletedSuccess(false, A);
    }
    task->OnFinished(GetParam().isReqSucc, GetParam().isRewarded, A);
    EXPECT_EQ(earned, GetParam().earned ? 1 : 0) << "within the call, no frame run";
    EXPECT_TRUE(outcomes.empty()) << "the callback still waits its frame";
    Frames(4);
    EXPECT_EQ(earned, GetParam().earned ? 1 : 0);
    EXPECT_EQ(outcomes.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Completions, AdTaskEarnedTest,
                         ::testing::Values(EarnedCase{"Rewarded", false, true, true, true},
                                           EarnedCase{"ClosedEarly", false, true, false, false},
                                           EarnedCase{"Failed", false, false, false, false},
                                           EarnedCase{"RewardAfterTheClose", true, true, true, false}),
                         [](const ::testing::TestParamInfo<EarnedCase>& c) {
                             // Gives each case's test its name, so a failure reads ClosedEarly
                             // instead of an index.
                             return std::string(c.param.name);
                         });

TEST_F(AdTaskTest, AThrowingEarnedHookIsLoggedAndTheCallbackStillComes) {
    Wake({{A, Answer::RewardThenClose}});
    const auto task = Start(AdType::RewardedVideo, {Entry(A, 0)});
    task->OnRewardEarned = [] { throw std::runtime_error("the store is gone"); };
    Frames(4);
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_TRUE(outcomes[0].isRewarded);
}

TEST_F(AdTaskTest, AskingAFinishedTaskForTheNextEntryStillAsksItButDropsWhatItReports) {
    Wake({{A, Answer::Serve}, {F, Answer::Hold}});
    const auto task = Start(AdType::Interstitial, {Entry(A, 0), Entry(F, 1)});
    Frames(4);
    ASSERT_EQ(outcomes.size(), 1u);
    ASSERT_TRUE(task->IsFinished());

    // The adapter still holds the finished task; asking through it moves the walk from entry 0 to
    // entry 1.
    Adapter(A).kept->ReqNextAd();
    Frames(2);
    ASSERT_EQ(Adapter(F).calls.size(), 1u) << "the next entry is asked to show";
    EXPECT_EQ(Adapter(F).calls[0].idIdx, 1);
    EXPECT_EQ(Adapter(F).kept, task);
    Adapter(F).kept->OnAdCompletedSuccess(F);
    Adapter(F).kept->ReqNextAd();
    Frames(4);
    EXPECT_EQ(task->CurrentAdIdx, 2) << "walked past the last entry";
    EXPECT_EQ(outcomes.size(), 1u) << "the late success and the exhaustion are both dropped";
}

TEST_F(AdTaskTest, AnAdapterWithTheDefaultShowOperationsPassesEveryRequestOn) {
    Wake({});
    // Both adapters live to the end of the test, because the entries are built from their plain
    // addresses and walked in later frames.
    PassingAdapter first(A);
    PassingAdapter second(U);
    for (const AdType type : {AdType::Banner, AdType::Interstitial, AdType::RewardedVideo}) {
        Start(type, {{&first, 0}, {&second, 3}});
    }
    Frames(8);
    ASSERT_EQ(outcomes.size(), 3u);
    for (const Outcome& outcome : outcomes) {
        EXPECT_FALSE(outcome.isReqSucc);
        EXPECT_EQ(outcome.ad, A);
    }
}

TEST_F(AdTaskTest, AnUnknownAdTypeFailsAtItsFirstStepWithoutAskingAnyone) {
    WakeEveryNetwork(Answer::Serve);
    // A would serve if asked; the type is rejected before that, and the callback still reports the
    // failure.
    Start(static_cast<AdType>(7), {Entry(A, 0)});
    Frames(4);
    EXPECT_TRUE(Adapter(A).calls.empty());
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_FALSE(outcomes[0].isReqSucc);
}

}  // namespace
