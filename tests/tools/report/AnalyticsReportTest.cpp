/*
 * Checks the analytics report from end to end: logs and waterfall traces are built in memory,
 * written to a temporary folder, read back by the report code and compared with figures worked out
 * by hand. Many tests go through Read, which returns the figures themselves. The command tests go
 * through Run, which gives an exit status, printed text, an HTML page and optional JSON. A trace
 * is picked up because it lies in the same folder as the log under a fixed file name, so where a
 * test writes its files is part of its input. The last two tests call the HTML escaping and the
 * time parser directly.
 */
#include "tools/report/AnalyticsReport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "analytics/AnalyticsWrapper.h"
#include "platform/engine/JsonLines.h"
#include "platform/services/MediationTraceVocabulary.h"
#include "support/TempFolder.h"
#include "tools/report/AnalyticsLogFixture.h"
#include "tools/report/AnalyticsReportHtml.h"
#include "tools/report/AnalyticsReportJson.h"
#include "tools/report/TraceLinesFixture.h"

namespace reporttest {
namespace {

// Binary mode keeps the bytes as they are on disk, so a log can be compared with the text it was
// written from. A file that can't be opened gives an empty string, not a failure.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

// Googletest makes a new fixture for each test, so folder and streams start empty there. Within
// one test they persist: a second Read overwrites the same log, and text from several Run calls
// piles up in the streams.
class AnalyticsReportTest : public ::testing::Test {
protected:
    // The name may hold subfolders, which TempFolder::Write creates. Writing the same name again
    // replaces the earlier content, which lets the table tests reuse one log for all their cases.
    std::filesystem::path WriteLog(std::string_view bytes, std::string_view name = "analytics.jsonl") const {
        return folder.Write(name, bytes);
    }
    // The log, and the trace beside it when there is one.
    report::AnalyticsReport Read(std::string_view bytes, std::string_view trace = "") {
        // An empty trace writes nothing and removes nothing: a trace left by an earlier Read in
        // the same test would still lie beside the log and be counted.
        if (!trace.empty()) {
            WriteLog(trace, services::mediation_trace::kFileName);
        }
        const report::AnalyticsReportResult result = report::ReadAnalyticsReport({WriteLog(bytes)});
        // A non-fatal check, because ASSERT macros need a function returning void. On failure the
        // empty report below lets the caller carry on without dereferencing an empty optional.
        EXPECT_TRUE(result.report) << result.error;
        return result.report.value_or(report::AnalyticsReport{});
    }
    // Gives the command's exit status: the tests expect 0 for success and 1 for a refused or
    // failed run. Summary and error text land in the out and errors members.
    int Run(const std::vector<std::filesystem::path>& logs, const report::ReportOutputs& outputs = {}) {
        return report::RunAnalyticsReport(logs, outputs, out, errors);
    }

    testsupport::TempFolder folder;
    std::ostringstream out;
    std::ostringstream errors;
};

// How the attempts of level 1 ended, one way per log.
struct FunnelCase {
    std::string name;
    std::function<void(SessionLines&)> play;
    // In every row the attempts equal the sum of the five endings. "reset, then won" has 2
    // attempts: 1 reset and 1 win.
    int attempts, wins, failures, timeouts, resets, quits;
};

// An attempt opens with a "Start" line and is closed by what follows it. A second "Start" of the
// same level makes the first attempt a reset, and a log that ends with the attempt open makes it a
// quit. In the time limit case two lines close one attempt, the give-up and then the "Fail", and
// it must count as a timeout and not as a failure too.
TEST_F(AnalyticsReportTest, EachWayAnAttemptEndsIsCountedOnce) {
    const std::vector<FunnelCase> cases = {
        {"won", [](SessionLines& s) { s.Level("Start", 1).At(9).Level("Complete", 1); }, 1, 1, 0, 0, 0, 0},
        {"bomb", [](SessionLines& s) { s.Level("Start", 1).At(9).Level("Fail", 1); }, 1, 0, 1, 0, 0, 0},
        {"time limit", [](SessionLines& s) { s.Level("Start", 1).At(91).TimeLimit(1).Level("Fail", 1); }, 1,
         0, 0, 1, 0, 0},
        {"reset, then won",
         [](SessionLines& s) { s.Level("Start", 1).At(4).Level("Start", 1).At(9).Level("Complete", 1); }, 2,
         1, 0, 0, 1, 0},
        {"quit mid-level", [](SessionLines& s) { s.Level("Start", 1).At(30).Design("homepage:enter"); }, 1, 0,
         0, 0, 0, 1},
        {"lost, retried, quit",
         [](SessionLines& s) { s.Level("Start", 1).At(9).Level("Fail", 1).At(10).Level("Start", 1); }, 2, 0,
         1, 0, 0, 1},
    };
    for (const FunnelCase& c : cases) {
        SCOPED_TRACE(c.name);
        SessionLines session("s1");
        c.play(session);
        const report::AnalyticsReport read = Read(session.Text());
        // Fatal, since the next line indexes the first level and would read past an empty vector.
        ASSERT_EQ(read.all.levels.size(), 1u);
        const report::LevelFunnel& level = read.all.levels[0];
        EXPECT_EQ(level.attempts, c.attempts);
        EXPECT_EQ(level.wins, c.wins);
        EXPECT_EQ(level.failures, c.failures);
        EXPECT_EQ(level.timeouts, c.timeouts);
        EXPECT_EQ(level.resets, c.resets);
        EXPECT_EQ(level.quits, c.quits);
    }
}

// Level 1 is won in 10, 20 and 40 s by three players, giving a median of 20 and a 90th percentile
// of 40. Level 2 is reached by two of the three and takes 3 attempts for 1 win. That win lasts 30
// s, from the restart at 20 to the end at 50, not 40 s from the first start. Level 3 is lost by
// its one player.
TEST_F(AnalyticsReportTest, DropOffAttemptsPerWinAndTimePerLevelComeFromThePlayersAttempts) {
    SessionLines first("s1", "level-a", "Guest123");
    first.Level("Start", 1).At(10).Level("Complete", 1).Level("Start", 2).At(20).Level("Start", 2);
    first.At(50).Level("Complete", 2).Level("Start", 3).At(55).Level("Fail", 3);
    SessionLines second("s2", "level-a", "Guest456");
    second.At(100).Level("Start", 1).At(120).Level("Complete", 1);
    SessionLines third("s3", "level-a", "Guest789");
    third.At(200).Level("Start", 1).At(240).Level("Complete", 1).Level("Start", 2);

    const report::AnalyticsReport read = Read(first.Text() + second.Text() + third.Text());
    struct Expected {
        int level, players;
        double reached;
        // Empty for a level without a win, as level 3 here: there is nothing to divide by and no
        // winning time to rank, and the report must say so instead of giving zero.
        std::optional<double> attemptsPerWin, medianSeconds, p90Seconds;
    };
    const std::vector<Expected> expected = {
        {1, 3, 1.0, 1.0, 20.0, 40.0},
        {2, 2, 2.0 / 3.0, 3.0, 30.0, 30.0},
        {3, 1, 1.0 / 3.0, std::nullopt, std::nullopt, std::nullopt},
    };
    ASSERT_EQ(read.all.levels.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("level " + std::to_string(expected[i].level));
        const report::LevelFunnel& level = read.all.levels[i];
        EXPECT_EQ(level.level, expected[i].level);
        EXPECT_EQ(level.players, expected[i].players);
        // The share is counted against all three players, so it can be a third that has no exact
        // binary form, hence the tolerant comparison. The optionals below hold whole numbers and
        // are compared exactly.
        EXPECT_DOUBLE_EQ(level.reached, expected[i].reached);
        EXPECT_EQ(level.AttemptsPerWin(), expected[i].attemptsPerWin);
        EXPECT_EQ(level.winSeconds.median, expected[i].medianSeconds);
        EXPECT_EQ(level.winSeconds.p90, expected[i].p90Seconds);
    }
}

// The sessions last 60, 300 and 10 s, so the median is 60 and the 90th percentile 300. They touch
// 2, 2 and 1 levels, so both figures are 2. Level 2 counts in the morning session although it was
// started there and never finished.
TEST_F(AnalyticsReportTest, SessionsAreCountedWithTheirPlayersDatesLengthsAndLevels) {
    SessionLines morning("s1", "level-a", "Guest123");
    morning.At(0).Design("homePage: enter").Level("Start", 1).At(60).Level("Complete", 1).Level("Start", 2);
    SessionLines evening("s2", "level-a", "Guest123");
    evening.At(3600)
        .Level("Start", 2)
        .At(3700)
        .Level("Complete", 2)
        .Level("Start", 3)
        .At(3900)
        .Level("Fail", 3);
    SessionLines unnamed("s3", "level-a");
    unnamed.At(7200).Level("Start", 1).At(7210).Design("homepage:shop");

    const report::SessionFigures sessions =
        Read(morning.Text() + evening.Text() + unnamed.Text()).all.sessions;
    EXPECT_EQ(sessions.sessions, 3);
    EXPECT_EQ(sessions.players, 2);  // the unnamed session is a player of its own
    EXPECT_EQ(sessions.firstMs, report::ParseUtcMilliseconds("2026-12-22T10:00:00.000Z"));
    // The last event is 7210 s after the fixture's start time, which is two hours and ten seconds.
    // It is the shop visit, so events other than level play stretch a session too.
    EXPECT_EQ(sessions.lastMs, report::ParseUtcMilliseconds("2026-12-22T12:00:10.000Z"));
    EXPECT_EQ(sessions.lengthSeconds.median, 60.0);
    EXPECT_EQ(sessions.lengthSeconds.p90, 300.0);
    EXPECT_EQ(sessions.levelsPerSession.median, 2.0);
    EXPECT_EQ(sessions.levelsPerSession.p90, 2.0);
}

// The third session carries no group and must appear under "(none)" instead of being dropped. Its
// lone "Start" counts as a quit. The traced banner belongs to session s2, so it has to show up in
// level-b's figures and in no other group's.
TEST_F(AnalyticsReportTest, EveryFigureIsSplitByTheGroupTheSessionsCarry) {
    const report::AnalyticsReport read = Read(FixtureLog() + SessionLines("s3", "").Level("Start", 1).Text(),
                                              TraceLines("s2")
                                                  .At(630)
                                                  .Walk("Banner")
                                                  .Entry(1, "NetworkA", "a1", "filled", 40)
                                                  .Impression(1, "NetworkA", "a1")
                                                  .Text());
    struct Expected {
        std::string group;
        int sessions, attempts, wins, failures, timeouts, resets, quits;
        double bannersPerSession;
    };
    // Rows are matched by index, so the groups must come out in this name order. The level-a row
    // adds up its two levels: level 1 gives a reset and a win, level 2 a bomb and a timeout, 4
    // attempts in all.
    const std::vector<Expected> expected = {
        {"(none)", 1, 1, 0, 0, 0, 0, 1, 0.0},
        {"level-a", 1, 4, 1, 1, 1, 1, 0, 0.0},
        {"level-b", 1, 1, 1, 0, 0, 0, 0, 1.0},
    };
    ASSERT_EQ(read.groups.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].group);
        const report::GroupFigures& group = read.groups[i];
        EXPECT_EQ(group.group, expected[i].group);
        EXPECT_EQ(group.figures.sessions.sessions, expected[i].sessions);
        int attempts = 0, wins = 0, failures = 0, timeouts = 0, resets = 0, quits = 0;
        for (const report::LevelFunnel& level : group.figures.levels) {
            attempts += level.attempts;
            wins += level.wins;
            failures += level.failures;
            timeouts += level.timeouts;
            resets += level.resets;
            quits += level.quits;
        }
        EXPECT_EQ(attempts, expected[i].attempts);
        EXPECT_EQ(wins, expected[i].wins);
        EXPECT_EQ(failures, expected[i].failures);
        EXPECT_EQ(timeouts, expected[i].timeouts);
        EXPECT_EQ(resets, expected[i].resets);
        EXPECT_EQ(quits, expected[i].quits);
        EXPECT_DOUBLE_EQ(group.figures.mediation.bannersPerSession, expected[i].bannersPerSession);
    }
    // The groups split the sessions without loss: one from each of the three adds up to the total.
    EXPECT_EQ(read.all.sessions.sessions, 3);
}

// After each win, what the player did next, and what the offer figures make of it.
struct SkinOfferCase {
    std::string name;
    std::function<void(SessionLines&)> afterWin;
    // Each count is 0 or 1 here, because every case plays a single win. An accepted offer may
    // still end without a video or without the skin.
    int shown, accepted, videosCompleted, granted, declined;
};

// No event says that the offer was shown, so the report has to infer it from what follows a win. A
// "next level" press on the result page means there was no offer. Going on to the next level
// without that press means it was shown and declined. A skin event means it was accepted, a reward
// after that means the video was completed, and the skin is granted when the reward comes before
// the next level starts.
TEST_F(AnalyticsReportTest, SkinOfferIsToldFromTheSuccessScreenAndFollowedToTheSkin) {
    // These steps are replayed in different orders by the cases below. Order is the whole
    // difference between "video watched, skin worn" and "cancelled during the video": the same
    // three events, but in the second the level starts before the reward and granted stays 0.
    const auto next = [](SessionLines& s) { s.Progression("Complete", "resultPage", "next level", "3"); };
    const auto use = [](SessionLines& s) { s.Progression("Complete", "4", "skin", "2"); };
    const auto reward = [](SessionLines& s) {
        s.Ad("RewardReceived", "RewardedVideo", "netu", "kalo_skin_reward");
    };
    const auto start = [](SessionLines& s) { s.Level("Start", 4); };
    const std::vector<SkinOfferCase> cases = {
        {"success screen's next",
         [&](SessionLines& s) {
             next(s);
             start(s);
         },
         0, 0, 0, 0, 0},
        {"no thanks", [&](SessionLines& s) { start(s); }, 1, 0, 0, 0, 1},
        {"video watched, skin worn",
         [&](SessionLines& s) {
             use(s);
             reward(s);
             start(s);
         },
         1, 1, 1, 1, 0},
        {"use pressed twice",
         [&](SessionLines& s) {
             use(s);
             use(s);
             reward(s);
             start(s);
         },
         1, 1, 1, 1, 0},
        {"cancelled during the video",
         [&](SessionLines& s) {
             use(s);
             start(s);
             reward(s);
         },
         1, 1, 1, 0, 0},
        {"no video came",
         [&](SessionLines& s) {
             use(s);
             start(s);
         },
         1, 1, 0, 0, 0},
        {"quit on the result", [](SessionLines&) {}, 0, 0, 0, 0, 0},
        {"a rewarded video of no offer",
         [&](SessionLines& s) {
             next(s);
             reward(s);
             start(s);
         },
         0, 0, 0, 0, 0},
    };
    for (const SkinOfferCase& c : cases) {
        SCOPED_TRACE(c.name);
        SessionLines session("s1");
        // A win is needed before any offer can be inferred. What the case adds comes straight
        // after it, at the same time stamp, so the order of the lines has to decide, not the time.
        session.Level("Start", 3).At(20).Level("Complete", 3);
        c.afterWin(session);
        const report::SkinOfferFigures skin = Read(session.Text()).all.skinOffer;
        EXPECT_EQ(skin.shown, c.shown);
        EXPECT_EQ(skin.accepted, c.accepted);
        EXPECT_EQ(skin.videosCompleted, c.videosCompleted);
        EXPECT_EQ(skin.granted, c.granted);
        EXPECT_EQ(skin.declined, c.declined);
    }
}

// What one row of the mediation tables should say.
struct AdRow {
    std::string name;
    // The rows are filled in by position, so a reordered field would silently shift the expected
    // numbers of all the tables below.
    int requests, fills, noFills, notReady, failures, timeouts, impressions, rewards;
    // Milliseconds, over all the entries of a row. With an even number of values the lower middle
    // one is expected: 300 and 500 give a median of 300.
    std::optional<double> latencyMedian, latencyP90;
};

// Rows are matched by index, so each table must also be in the expected order. A fatal size
// mismatch leaves this helper but not the test that called it, whose later checks still run.
void ExpectRows(const std::vector<report::AdFigures>& rows, const std::vector<AdRow>& expected) {
    ASSERT_EQ(rows.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        const report::AdFigures& row = rows[i];
        EXPECT_EQ(row.name, expected[i].name);
        EXPECT_EQ(row.requests, expected[i].requests);
        EXPECT_EQ(row.fills, expected[i].fills);
        EXPECT_EQ(row.noFills, expected[i].noFills);
        EXPECT_EQ(row.notReady, expected[i].notReady);
        EXPECT_EQ(row.failures, expected[i].failures);
        EXPECT_EQ(row.timeouts, expected[i].timeouts);
        EXPECT_EQ(row.impressions, expected[i].impressions);
        EXPECT_EQ(row.rewards, expected[i].rewards);
        EXPECT_EQ(row.latencyMs.median, expected[i].latencyMedian);
        EXPECT_EQ(row.latencyMs.p90, expected[i].latencyP90);
    }
}

// Four walks: an interstitial served by the second entry, a rewarded video by the third, a banner after a
// timeout (all in the US but the banner), and an interstitial in Germany that no entry served.
std::string FourWalks() {
    // The entries add up to 8 requests: 2, 3, 2 and 1. Each of the tables checked against this
    // trace divides the same 8, so a changed entry here changes a row in every one of them.
    TraceLines trace("s1");
    trace.Walk("Interstitial").Entry(1, "NetworkA", "a1", "no fill", 100);
    trace.Entry(2, "NetworkF", "f1", "filled", 300).Impression(2, "NetworkF", "f1").Served(2, "NetworkF");
    trace.Walk("RewardedVideo").Entry(1, "NetworkA", "a9", "not ready", 0);
    trace.Entry(2, "NetworkU", "kalo_skin_reward", "failed", 50, "Internal error");
    trace.Entry(3, "NetworkF", "f2", "filled", 500)
        .Impression(3, "NetworkF", "f2")
        .Reward(3, "NetworkF", "f2");
    trace.Served(3, "NetworkF");
    trace.Walk("Banner", "de").Entry(1, "NetworkA", "ab", "timed out", 10000);
    trace.Entry(2, "NetworkU", "kalo_banner", "filled", 20).Impression(2, "NetworkU", "kalo_banner");
    trace.Served(2, "NetworkU");
    trace.Walk("Interstitial", "de").Entry(1, "NetworkU", "kalo_break", "failed", 30, "Internal error");
    return trace.NotServed().Text();
}

// NetworkA shows how a row is built: no fill after 100 ms, not ready after 0 and timed out after
// 10000 give 3 requests, no fill counted as a success, a median of 100 and a 90th percentile of
// 10000.
TEST_F(AnalyticsReportTest, MediationCountsEachNetworkTypeUnitCountryAndPositionFromTheTrace) {
    const report::MediationFigures ads =
        Read(SessionLines("s1").Level("Start", 1).Text(), FourWalks()).all.mediation;
    EXPECT_EQ(ads.walks, 4);
    EXPECT_EQ(ads.servedWalks, 3);
    ExpectRows(ads.networks, {{"NetworkA", 3, 0, 1, 1, 0, 1, 0, 0, 100.0, 10000.0},
                              {"NetworkF", 2, 2, 0, 0, 0, 0, 2, 1, 300.0, 500.0},
                              {"NetworkU", 3, 1, 0, 0, 2, 0, 1, 0, 30.0, 50.0}});
    ExpectRows(ads.adTypes, {{"Banner", 2, 1, 0, 0, 0, 1, 1, 0, 20.0, 10000.0},
                             {"Interstitial", 3, 1, 1, 0, 1, 0, 1, 0, 100.0, 300.0},
                             {"RewardedVideo", 3, 1, 0, 1, 1, 0, 1, 1, 50.0, 500.0}});
    // Walks written without a country are expected under "us". The "de" row takes its 3 requests
    // from the banner walk's two entries and the single entry of the unserved interstitial.
    ExpectRows(ads.countries,
               {{"de", 3, 1, 0, 0, 1, 1, 1, 0, 30.0, 10000.0}, {"us", 5, 2, 1, 1, 1, 0, 2, 1, 100.0, 500.0}});
    // Position 1 shows that the 0 ms of a "not ready" entry is ranked with the rest: 0, 30, 100
    // and 10000 give a median of 30, where leaving out the zero would give 100.
    ExpectRows(ads.positions, {{"1", 4, 0, 1, 1, 1, 1, 0, 0, 30.0, 10000.0},
                               {"2", 3, 2, 0, 0, 1, 0, 2, 0, 50.0, 300.0},
                               {"3", 1, 1, 0, 0, 0, 0, 1, 1, 500.0, 500.0}});
    // One row for each pair of network and placement, and the 8 entries all use different pairs.
    ASSERT_EQ(ads.units.size(), 8u);
    EXPECT_EQ(ads.units[0].name, "NetworkA a1");
    const auto unit = std::find_if(ads.units.begin(), ads.units.end(), [](const report::AdFigures& row) {
        return row.name == "NetworkU kalo_break";
    });
    ASSERT_NE(unit, ads.units.end());
    EXPECT_EQ(unit->failuresByMessage, (std::map<std::string, int>{{"Internal error", 1}}));
    EXPECT_EQ(ads.networks[2].failuresByMessage, (std::map<std::string, int>{{"Internal error", 2}}));
    // Googletest evaluates the streamed text just when the check fails, so front() isn't called on
    // the empty list of a passing run.
    EXPECT_TRUE(ads.discrepancies.empty()) << ads.discrepancies.front();
    EXPECT_EQ(ads.untracedImpressions, 0);
    EXPECT_DOUBLE_EQ(ads.bannersPerSession, 1.0);
    // One interstitial shown in one session. The second interstitial walk served nothing, so it
    // adds a walk but no impression.
    EXPECT_DOUBLE_EQ(ads.interstitialsPerSession, 1.0);
}

// The Part's "Show" event of a network that asks its SDK to show counts for nothing here: only the trace's
// impressions do, and one without a fill of its own entry is named.
TEST_F(AnalyticsReportTest, ImpressionsWithoutAFillOfTheirEntryAreNamedAsFiguresThatDoNotAddUp) {
    SessionLines log("s1");
    log.Level("Start", 1).Ad("Show", "Interstitial", "netu", "kalo_break");
    TraceLines trace("s1");
    trace.Walk("Interstitial").Entry(1, "NetworkU", "kalo_break", "failed", 30, "Internal error");
    // Puts an impression on the entry that has just failed, so it has no fill to match.
    trace.Impression(1, "NetworkU", "kalo_break").NotServed();
    const report::MediationFigures ads = Read(log.Text(), trace.Text()).all.mediation;
    EXPECT_EQ(ads.untracedImpressions, 1);
    ASSERT_EQ(ads.networkTypes.size(), 1u);
    EXPECT_EQ(ads.networkTypes[0].name, "NetworkU Interstitial");
    // The one stray impression is reported twice: in the row where impressions exceed fills, 1
    // against 0, and in the total of impressions without a fill.
    ASSERT_EQ(ads.discrepancies.size(), 2u);
    EXPECT_NE(ads.discrepancies[0].find("NetworkU Interstitial: 1 impressions of 0 fills"), std::string::npos)
        << ads.discrepancies[0];
    EXPECT_NE(ads.discrepancies[1].find("1 impression(s) without a fill"), std::string::npos);

    // Written to a folder of its own, because the trace from the first half still lies in the main
    // folder and would be read again.
    const report::AnalyticsReportResult eventsOnly =
        report::ReadAnalyticsReport({WriteLog(log.Text(), "events-only/analytics.jsonl")});
    ASSERT_TRUE(eventsOnly.report) << eventsOnly.error;
    EXPECT_TRUE(eventsOnly.report->all.mediation.networks.empty()) << "the ad events make no mediation row";
}

// Each bad line goes first in the log, before a good one. This proves both that reading goes on
// after the fault and that nothing of the bad line leaks into the figures.
TEST_F(AnalyticsReportTest, EachKindOfBadLineIsSkippedNamingTheFaultAndTheNextLineStillCounts) {
    struct BadLine {
        std::string line;
        std::string named;
    };
    // The time and session that a valid event needs. Cases that test a later field start with it,
    // so that the fault named in the message is the intended one and not a missing stamp.
    const std::string stamp = R"("time":"2026-12-22T10:00:00.000Z","session":"s1")";
    // The second member is text the message must contain. The score of 1e400 is well-formed but
    // too large for a double, so it is expected to fail as JSON. The number 4 fails as a part
    // because parts must be strings, while "four" and "0" are strings that aren't usable level
    // numbers.
    const std::vector<BadLine> cases = {
        {R"({"kind":"progression","status":)", "JSON"},
        {"not json at all", "JSON"},
        {R"({"kind":"progression","status":"Start","parts":["game","level","1"],"score":1e400})", "JSON"},
        {"[1, 2]", "object"},
        {R"({"name":"local ad config","parameters":{},"time":"2026-12-22T10:00:00.000Z"})", "\"kind\""},
        {"{" + stamp + R"(,"kind":7})", "\"kind\""},
        {R"({"kind":"design","id":"x","time":"2026-12-22T10:00:00.000Z"})", "\"session\""},
        {R"({"kind":"design","id":"x","session":"s1","time":"yesterday"})", "\"time\""},
        {"{" + stamp + R"(,"kind":"progression","status":"Paused","parts":["game","level","1"]})",
         "\"status\""},
        {"{" + stamp + R"(,"kind":"progression","status":"Start","parts":["game"]})", "\"parts\""},
        {"{" + stamp + R"(,"kind":"progression","status":"Start","parts":["game","level",4]})", "\"parts\""},
        {"{" + stamp + R"(,"kind":"progression","status":"Start","parts":["game","level","four"]})",
         "\"four\""},
        {"{" + stamp + R"(,"kind":"progression","status":"Start","parts":["game","level","0"]})", "\"0\""},
        {"{" + stamp + R"(,"kind":"ad","action":"Show","adType":"Banner","placement":"p"})", "\"network\""},
        {"{" + stamp + R"(,"kind":"ad","network":"a","adType":"Banner","placement":"p"})", "\"action\""},
        {"{" + stamp + R"(,"kind":"ad","network":"a","action":"Show","adType":"Banner","placement":null})",
         "\"placement\""},
    };
    for (const BadLine& bad : cases) {
        SCOPED_TRACE(bad.line);
        const report::AnalyticsReport read =
            Read(bad.line + "\n" + SessionLines("s1").Level("Start", 5).Text());
        ASSERT_EQ(read.skipped.size(), 1u);
        // Lines are counted from 1, as an editor shows them.
        EXPECT_EQ(read.skipped[0].line, 1);
        EXPECT_NE(read.skipped[0].message.find(bad.named), std::string::npos) << read.skipped[0].message;
        ASSERT_EQ(read.all.levels.size(), 1u);
        EXPECT_EQ(read.all.levels[0].level, 5);
        EXPECT_EQ(read.all.levels[0].attempts, 1);
    }
}

// A trace is found through the folder of a log, whether the log or the folder is named. Naming
// both must not read the files twice, or the single request and the single session would double.
TEST_F(AnalyticsReportTest, TheTraceBesideALogOrInAFolderIsReadOnceAndNotAsAnEventLog) {
    const std::string trace = TraceLines("s1").Walk("Banner").Entry(1, "NetworkA", "a1", "no fill", 5).Text();
    const std::filesystem::path log =
        WriteLog(SessionLines("s1").Level("Start", 1).Text(), "data/analytics.jsonl");
    WriteLog(trace, "data/" + std::string(services::mediation_trace::kFileName));
    WriteLog(trace + "not a record\n", "other/" + std::string(services::mediation_trace::kFileName));

    const struct {
        std::string name;
        std::vector<std::filesystem::path> logs;
        size_t traces;
        int requests;
    } cases[] = {
        {"beside the log", {log}, 1, 1},
        {"in the folder", {folder.Path() / "data"}, 1, 1},
        {"the same one twice", {log, folder.Path() / "data"}, 1, 1},
        {"a log without a trace",
         {WriteLog(SessionLines("s1").Level("Start", 1).Text(), "bare/analytics.jsonl")},
         0,
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const report::AnalyticsReportResult result = report::ReadAnalyticsReport(c.logs);
        ASSERT_TRUE(result.report) << result.error;
        EXPECT_EQ(result.report->traceFiles.size(), c.traces);
        EXPECT_TRUE(result.report->skipped.empty()) << result.report->skipped.front().message;
        EXPECT_EQ(result.report->all.sessions.sessions, 1);
        const std::vector<report::AdFigures>& networks = result.report->all.mediation.networks;
        // The log without a trace has no network rows, so indexing the first one has to be avoided
        // there.
        EXPECT_EQ(networks.empty() ? 0 : networks[0].requests, c.requests);
    }
    std::filesystem::copy_file(log, folder.Path() / "other" / "analytics.jsonl");
    const report::AnalyticsReportResult other = report::ReadAnalyticsReport({folder.Path() / "other"});
    ASSERT_TRUE(other.report) << other.error;
    ASSERT_EQ(other.report->skipped.size(), 1u);
    EXPECT_EQ(other.report->skipped[0].line, 3);
    EXPECT_EQ(other.report->all.mediation.networks.size(), 1u);
}

// The cut falls after the first line break, so the "Start" is in one file and the "Complete" in
// the other. The win of 30 s appears only if both files feed one session. The broken ad event at
// the end of the second file has no line break and must still be counted as skipped.
TEST_F(AnalyticsReportTest, SeveralLogsAndFoldersAreReadAsOneWithTheirSkippedLinesCounted) {
    SessionLines session("s1");
    session.Level("Start", 1).At(30).Level("Complete", 1);
    const std::string text = session.Text();
    const size_t half = text.find('\n') + 1;
    const std::filesystem::path first = WriteLog(text.substr(0, half), "day1/analytics.jsonl");
    WriteLog(text.substr(half) + "{\"kind\":\"ad\",\"act", "day2/analytics.jsonl");
    WriteLog("{\"name\":\"local ad config\",\"parameters\":{},\"time\":\"2026-12-22T10:00:00.000Z\"}\n",
             "day2/event-log.jsonl");
    WriteLog("not a log", "day2/notes.txt");

    const report::AnalyticsReportResult result = report::ReadAnalyticsReport({first, folder.Path() / "day2"});
    ASSERT_TRUE(result.report) << result.error;
    // The event-logging service's own log in a data folder is not an analytics log: it is not read.
    EXPECT_EQ(result.report->files.size(), 2u);
    ASSERT_EQ(result.report->skipped.size(), 1u);
    EXPECT_EQ(result.report->skipped[0].file.filename(), "analytics.jsonl");
    ASSERT_EQ(result.report->all.levels.size(), 1u);
    EXPECT_EQ(result.report->all.levels[0].wins, 1);
    EXPECT_EQ(result.report->all.levels[0].winSeconds.median, 30.0);
    EXPECT_EQ(result.report->all.sessions.sessions, 1);

    // A path that doesn't exist and a folder without logs both fail the whole report, even though
    // the first log is readable, and the error names the path at fault. The folder is created
    // inside the loop, where repeating it does no harm.
    for (const std::filesystem::path& missing : {folder.Path() / "nowhere.jsonl", folder.Path() / "empty"}) {
        std::filesystem::create_directories(folder.Path() / "empty");
        const report::AnalyticsReportResult failed = report::ReadAnalyticsReport({first, missing});
        EXPECT_FALSE(failed.report);
        EXPECT_NE(failed.error.find(missing.string()), std::string::npos) << failed.error;
    }
}

TEST_F(AnalyticsReportTest, ALineLongerThanAnyEventStopsTheReportNamingTheFileAndTheLine) {
    SessionLines session("s1");
    session.Level("Start", 1);
    // As /dev/zero reads: no line break ever comes.
    const std::filesystem::path log =
        WriteLog(session.Text() + std::string(engine::kMaxJsonLineBytes + 1, '\0'));

    // One byte over the limit is enough. Unlike a malformed line, which is skipped, an overlong
    // one ends the run with status 1, and no summary may be printed by then.
    EXPECT_EQ(Run({log}), 1);
    EXPECT_NE(errors.str().find(log.string() + " line 2: the line is longer than 16777216 bytes"),
              std::string::npos)
        << errors.str();
    EXPECT_TRUE(out.str().empty()) << out.str();
}

// The fixture log has 4 attempts in one session and 1 in the other, with a win in each: 5 attempts
// and 2 wins over 2 levels. Its sessions name no player, so each counts as one.
TEST_F(AnalyticsReportTest, CommandPrintsAShortSummaryAndWritesThePageAndTheJson) {
    const std::filesystem::path log = WriteLog(FixtureLog());
    const std::filesystem::path json = folder.Path() / "figures.json";
    // The empty first path leaves the page at its default place, beside the log.
    ASSERT_EQ(Run({log}, {{}, json}), 0) << errors.str();
    const std::string printed = out.str();
    EXPECT_NE(printed.find("Sessions: 2, players: 2, A/B groups: 2"), std::string::npos) << printed;
    EXPECT_NE(printed.find("Levels: 2 played, 5 attempts, 2 wins"), std::string::npos) << printed;
    EXPECT_NE(printed.find("HTML report: " + report::DefaultReportPagePath(log).string()), std::string::npos);
    EXPECT_LE(std::count(printed.begin(), printed.end(), '\n'), 8) << printed;
    EXPECT_TRUE(std::filesystem::is_regular_file(folder.Path() / "analytics-report.html"));

    const nlohmann::json figures = nlohmann::json::parse(ReadFile(json));
    EXPECT_EQ(figures["all"]["levels"][1]["timeouts"], 1);
    EXPECT_EQ(figures["all"]["levels"][0]["resets"], 1);
    EXPECT_EQ(figures["groups"]["level-b"]["sessions"]["sessions"], 1);
    // Level 1 is won in 20 s, from the restart at 5 to 25, and in 30 s in the other session. The
    // lower of the two is the median.
    EXPECT_EQ(figures["all"]["levels"][0]["winSeconds"]["median"], 20.0);
    // The figures may be passed on, so they mustn't reveal where the logs lay on this machine.
    EXPECT_EQ(ReadFile(json).find(folder.Path().string()), std::string::npos);
}

// The placement with script markup reaches the page by two routes, as an ad event in the log and
// as a unit in the trace. It has to appear in escaped form and nowhere raw.
TEST_F(AnalyticsReportTest, PageHasASectionPerTopicAndNeitherActiveContentNorTheMachinesPaths) {
    const std::filesystem::path log = WriteLog(FixtureLog());
    WriteLog(TraceLines("s2").Walk("Banner").Entry(1, "NetworkA", kHostilePlacement, "no fill", 5).Text(),
             services::mediation_trace::kFileName);
    ASSERT_EQ(Run({log}), 0) << errors.str();
    const std::string page = ReadFile(report::DefaultReportPagePath(log));
    for (const char* section : {"sessions", "funnel", "times", "groups", "skin-offer", "mediation", "logs"}) {
        EXPECT_NE(page.find("<section id=\"" + std::string(section) + "\">"), std::string::npos) << section;
    }
    EXPECT_NE(page.find("level-a"), std::string::npos);
    EXPECT_NE(page.find("level-b − level-a"), std::string::npos);
    EXPECT_EQ(page.find(kHostilePlacement), std::string::npos);
    EXPECT_NE(page.find(report::HtmlEscape(kHostilePlacement)), std::string::npos);
    EXPECT_EQ(page.find(folder.Path().string()), std::string::npos);
    // Neither scripts nor references to other resources may appear, so the page has to stand on
    // its own. A plain link would fail this check as well.
    for (const std::string_view active : {"<script", "<SCRIPT", "src=", "href=", "http:", "https:", "url("}) {
        EXPECT_EQ(page.find(active), std::string::npos) << active;
    }
}

// Naming a page replaces the default one instead of adding to it. An output path equal to an input
// log is refused for the page and for the JSON alike, and the log must keep its bytes.
TEST_F(AnalyticsReportTest, OutputsGoWhereAskedButNeverOverALog) {
    const std::filesystem::path log = WriteLog(FixtureLog());
    const std::filesystem::path page = folder.Path() / "elsewhere.html";
    ASSERT_EQ(Run({log}, {page, {}}), 0) << errors.str();
    EXPECT_TRUE(std::filesystem::is_regular_file(page));
    EXPECT_FALSE(std::filesystem::exists(report::DefaultReportPagePath(log)));

    for (const report::ReportOutputs& outputs :
         {report::ReportOutputs{log, {}}, report::ReportOutputs{page, log}}) {
        // The stream collects text over all runs, so without clearing it the message of an earlier
        // run could satisfy the next check.
        errors.str("");
        EXPECT_EQ(Run({log}, outputs), 1);
        EXPECT_NE(errors.str().find(log.string()), std::string::npos) << errors.str();
        EXPECT_EQ(ReadFile(log), FixtureLog());
    }
    errors.str("");
    // The parent folders don't exist and aren't created for the page: the run fails and names the
    // path.
    const std::filesystem::path unwritable = folder.Path() / "no" / "such" / "folder" / "page.html";
    EXPECT_EQ(Run({log}, {unwritable, {}}), 1);
    EXPECT_NE(errors.str().find(unwritable.string()), std::string::npos) << errors.str();
}

// An existing log without events is a valid input with status 0, unlike a folder without logs. The
// page says in words that there is nothing to show and draws no chart.
TEST_F(AnalyticsReportTest, EmptyLogGivesAPageThatSaysNothingWasRecorded) {
    const std::filesystem::path log = WriteLog("");
    ASSERT_EQ(Run({log}), 0) << errors.str();
    const std::string page = ReadFile(report::DefaultReportPagePath(log));
    EXPECT_NE(page.find("No level play recorded."), std::string::npos);
    EXPECT_NE(page.find("No waterfall walk traced."), std::string::npos);
    EXPECT_EQ(page.find("<svg"), std::string::npos);
}

// Every special character is replaced once: the ampersands that the replacements bring in aren't
// escaped again, so "<" gives "&lt;" and not "&amp;lt;".
TEST(AnalyticsReportHtmlTest, EscapesEveryCharacterThatCouldOpenMarkup) {
    EXPECT_EQ(report::HtmlEscape(R"(a<b>&"c"'d')"), "a&lt;b&gt;&amp;&quot;c&quot;&#39;d&#39;");
    EXPECT_EQ(report::HtmlEscape("plain text"), "plain text");
}

// The good times cover the epoch, milliseconds and the last instant of a leap day. The bad ones
// each break one rule: a space for the "T", a month 13, no milliseconds, no text at all and a
// letter among the digits. They give an empty result, which can't be mistaken for the valid 0 of
// the epoch.
TEST(EventLogTest, UtcTimesAreReadToTheMillisecondAndAnythingElseIsRefused) {
    EXPECT_EQ(report::ParseUtcMilliseconds("1970-01-01T00:00:00.000Z"), 0);
    EXPECT_EQ(report::ParseUtcMilliseconds("2026-12-22T10:00:40.120Z"), int64_t{1797933640120});
    EXPECT_EQ(report::ParseUtcMilliseconds("2024-02-29T23:59:59.999Z"), int64_t{1709251199999});
    for (const char* bad : {"2026-12-22 10:00:40.120Z", "2026-13-22T10:00:40.120Z", "2026-12-22T10:00:40Z",
                            "", "2026-12-22T1a:00:40.120Z"}) {
        EXPECT_FALSE(report::ParseUtcMilliseconds(bad)) << bad;
    }
}

}  // namespace
}  // namespace reporttest
