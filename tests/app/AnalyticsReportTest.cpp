/*
 * Tests the analytics report from raw log lines to its finished outputs: parsed counts, printed
 * tables and the HTML page. Small builders assemble one fixture log, and the tables of expected
 * levels and ads beside it state what that log must add up to, so log and tables have to change
 * together. The level table is checked against the parsed result, the terminal text and the page
 * cells alike. Further tests feed in broken lines, an empty log and page paths that cannot be
 * used, and the last two go through argument parsing and the whole program.
 */
#include "app/AnalyticsReport.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "ParseArguments.h"
#include "analytics/AnalyticsWrapper.h"
#include "app/AnalyticsReportHtml.h"
#include "app/GameApp.h"
#include "app/Options.h"
#include "support/TempFolder.h"

namespace {

// A placement name that is live markup. It goes into the log as it stands, and the page may show
// it just in the escaped form below.
constexpr std::string_view kHostilePlacement = R"(<script>alert("x")</script>)";
constexpr std::string_view kEscapedPlacement = "&lt;script&gt;alert(&quot;x&quot;)&lt;/script&gt;";
// Counted from one: six progression lines come before the truncated one in FixtureLog, so adding a
// line ahead of it shifts this number.
constexpr int kMalformedLine = 7;

// Takes the event by value so that the shared fields can be added to a copy. dump() without an
// indent writes the object on one line, which keeps one event per log line.
std::string Line(nlohmann::json event) {
    event["time"] = "2026-12-22T10:00:00.000Z";
    event["session"] = "s1";
    return event.dump() + "\n";
}

// The level is passed as text because the parts have to be strings; a bare number there is one of
// the rejected lines tested further down.
std::string Progression(std::string_view status, std::string_view level) {
    return Line({{"kind", "progression"}, {"status", status}, {"parts", {"game", "level", level}}});
}

std::string Ad(std::string_view action, std::string_view network, std::string_view placement) {
    return Line({{"kind", "ad"},
                 {"action", action},
                 {"adType", "interstitial"},
                 {"network", network},
                 {"placement", placement}});
}

// Levels out of order (10 before 2, which a text sort would keep), a level failed but never started,
// events that are not level play, one malformed line and one unknown kind.
std::string FixtureLog() {
    // Level 2 gets three starts, two completions and one failure, which gives 2/3 or 66.7%. The
    // resultPage event also says "Complete" and "2", but its parts are not those of level play, so
    // it must not raise that count. The lone newline at the end makes a blank line, which must not
    // be reported as skipped.
    return Progression("Start", "10") + Progression("Start", "10") + Progression("Complete", "10") +
           Progression("Fail", "10") + Progression("Start", "2") + Progression("Start", "2") +
           "{\"kind\":\"progression\",\"status\":\n" +  // line 7: cut short
           Progression("Complete", "2") + Progression("Start", "2") + Progression("Fail", "2") +
           Progression("Complete", "2") + Progression("Fail", "3") + Progression("Start", "1") +
           Progression("Complete", "1") +
           R"({"kind":"progression","status":"Complete","parts":["resultPage","next level","2"]})"
           "\n"
           R"({"kind":"design","id":"main_page_click"})"
           "\n"
           R"({"kind":"telemetry","whatever":[1,2,3]})"
           "\n" +
           Ad("show", "a", "banner_bottom") + Ad("show", "a", kHostilePlacement) +
           Ad("click", "f", "level_end") + Ad("failed_show", "a", "level_end") + "\n";
}

// The rate is held as displayed text, since a level without a start has no number to show and
// prints "-" instead.
struct ExpectedLevel {
    int level, started, completed, failed;
    std::string rate;
};
// Ordered by level number, as the report must be. One test also picks entries 1 and 2 by position,
// for levels 2 and 3, so inserting a row means adjusting those indexes.
const std::vector<ExpectedLevel> kExpectedLevels = {
    {1, 1, 1, 0, "100.0%"},
    {2, 3, 2, 1, "66.7%"},
    {3, 0, 0, 1, "-"},
    {10, 2, 1, 1, "50.0%"},
};

struct ExpectedAd {
    std::string network, action;
    int count;
    std::vector<std::string> placements;
};
// Ordered by network, then action, with the placements sorted inside each row. The log shows
// banner_bottom first, but '<' sorts before 'b', so the markup placement leads here.
const std::vector<ExpectedAd> kExpectedAds = {
    {"a", "failed_show", 1, {"level_end"}},
    {"a", "show", 2, {std::string(kHostilePlacement), "banner_bottom"}},
    {"f", "click", 1, {"level_end"}},
};

// Binary mode keeps the bytes as stored, which lets a test compare the log with the fixture text
// exactly. A file that cannot be opened yields an empty string, so callers that need the file
// check for it separately or look for text in it.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

// The whitespace-separated words of each line.
std::vector<std::vector<std::string>> Words(const std::string& text) {
    std::vector<std::vector<std::string>> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        // Stream extraction skips runs of blanks, so comparisons do not depend on column padding.
        // A blank line becomes an empty list and keeps its place among the lines.
        lines.emplace_back(std::istream_iterator<std::string>(words), std::istream_iterator<std::string>());
    }
    return lines;
}

// The text of every table cell, in page order.
std::vector<std::string> Cells(const std::string& page) {
    // The cell text may not contain '<', so a cell with an unescaped tag inside would not match at
    // all and would show up as a missing entry in the comparison. Being static, the pattern is
    // compiled once.
    static const std::regex cell("<td[^>]*>([^<]*)</td>");
    std::vector<std::string> cells;
    for (auto match = std::sregex_iterator(page.begin(), page.end(), cell); match != std::sregex_iterator();
         ++match) {
        cells.push_back((*match)[1]);
    }
    return cells;
}

size_t Occurrences(const std::string& text, std::string_view what) {
    size_t count = 0;
    // The search resumes one character after each hit, so overlapping matches count too: "aa" is
    // found twice in "aaa".
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
        ++count;
    }
    return count;
}

using apptest::RunMain;

class AnalyticsReportTest : public ::testing::Test {
protected:
    // Writes under the file name that the whole program looks for in its data folder, so the same
    // helper serves direct calls and full runs.
    std::filesystem::path WriteLog(std::string_view bytes) const {
        return folder.Write(KaloGame::AnalyticsWrapper::kEventLogFileName, bytes);
    }
    // An empty page path asks for the default page beside the log. Output and errors are appended
    // to the fixture's streams, so a test that runs twice has to clear a stream before checking
    // the second run's text.
    int Run(const std::filesystem::path& log, const std::filesystem::path& page = {}) {
        return app::RunAnalyticsReport(log, page, out, errors);
    }

    testsupport::TempFolder folder;
    std::ostringstream out;
    std::ostringstream errors;
};

TEST_F(AnalyticsReportTest, CountsLevelPlaysByLevelNumberWithTheCompletionRate) {
    const app::AnalyticsReportResult result = app::ReadAnalyticsReport(WriteLog(FixtureLog()));
    ASSERT_TRUE(result.report) << result.error;
    const std::vector<app::LevelPlays>& levels = result.report->levels;
    // The sizes are asserted first because the loop indexes both lists with the same counter.
    ASSERT_EQ(levels.size(), kExpectedLevels.size());
    for (size_t i = 0; i < levels.size(); ++i) {
        const ExpectedLevel& expected = kExpectedLevels[i];
        SCOPED_TRACE("level " + std::to_string(expected.level));
        EXPECT_EQ(levels[i].level, expected.level);
        EXPECT_EQ(levels[i].started, expected.started);
        EXPECT_EQ(levels[i].completed, expected.completed);
        EXPECT_EQ(levels[i].failed, expected.failed);
        EXPECT_EQ(app::FormatCompletionRate(levels[i]), expected.rate);
    }
    // Level 3 failed once without a recorded start, so there is no base for a rate and the
    // optional stays empty instead of dividing by zero. Level 2 is compared unrounded: two
    // completions over three starts.
    EXPECT_FALSE(levels[2].CompletionRate());
    EXPECT_DOUBLE_EQ(*levels[1].CompletionRate(), 2.0 / 3.0);
}

TEST_F(AnalyticsReportTest, CountsAdEventsPerNetworkAndActionWithTheirPlacements) {
    const app::AnalyticsReportResult result = app::ReadAnalyticsReport(WriteLog(FixtureLog()));
    ASSERT_TRUE(result.report) << result.error;
    const std::vector<app::AdActionCount>& ads = result.report->ads;
    // Events are grouped by network and action together: the two "show" events of network "a" form
    // one row with count 2 and two placements, while its "failed_show" gets a row of its own.
    ASSERT_EQ(ads.size(), kExpectedAds.size());
    for (size_t i = 0; i < ads.size(); ++i) {
        SCOPED_TRACE(kExpectedAds[i].network + " " + kExpectedAds[i].action);
        EXPECT_EQ(ads[i].network, kExpectedAds[i].network);
        EXPECT_EQ(ads[i].action, kExpectedAds[i].action);
        EXPECT_EQ(ads[i].count, kExpectedAds[i].count);
        EXPECT_EQ(ads[i].placements, kExpectedAds[i].placements);
    }
}

TEST_F(AnalyticsReportTest, MalformedLineIsReportedByNumberAndUnknownKindsAreIgnored) {
    const app::AnalyticsReportResult result = app::ReadAnalyticsReport(WriteLog(FixtureLog()));
    ASSERT_TRUE(result.report) << result.error;
    // Exactly one entry: the unknown "telemetry" kind, the design event and the blank last line
    // are passed over without a report.
    ASSERT_EQ(result.report->skipped.size(), 1u);
    EXPECT_EQ(result.report->skipped[0].line, kMalformedLine);
    EXPECT_NE(result.report->skipped[0].message.find("JSON"), std::string::npos)
        << result.report->skipped[0].message;
}

TEST_F(AnalyticsReportTest, EachKindOfBadLineIsSkippedNamingTheFaultAndTheNextLineStillCounts) {
    // Pairs a faulty line with a piece of text that its message must contain, normally the field
    // or value at fault.
    struct BadLine {
        std::string line;
        std::string named;
    };
    // The cases go from text that is not JSON, through a wrong top-level type and a missing or
    // non-text kind, to faulty fields of known kinds. For level numbers, "0" shows that counting
    // starts above zero, and "2x" shows that the whole text must be a number, not just its start.
    const std::vector<BadLine> cases = {
        {"not json at all", "JSON"},
        {"[1, 2]", "object"},
        {R"({"time":"2026-12-22T10:00:00.000Z"})", "\"kind\""},
        {R"({"kind":7})", "\"kind\""},
        {R"({"kind":"progression","status":"Paused","parts":["game","level","1"]})", "\"status\""},
        {R"({"kind":"progression","status":"Start","parts":["game"]})", "\"parts\""},
        {R"({"kind":"progression","status":"Start","parts":["game","level",4]})", "\"parts\""},
        {R"({"kind":"progression","status":"Start","parts":["game","level","four"]})", "\"four\""},
        {R"({"kind":"progression","status":"Start","parts":["game","level","0"]})", "\"0\""},
        {R"({"kind":"progression","status":"Start","parts":["game","level","2x"]})", "\"2x\""},
        {R"({"kind":"ad","action":"show","placement":"p"})", "\"network\""},
        {R"({"kind":"ad","network":"a","placement":"p"})", "\"action\""},
        {R"({"kind":"ad","network":"a","action":"show","placement":null})", "\"placement\""},
    };
    for (const BadLine& bad : cases) {
        SCOPED_TRACE(bad.line);
        // Each case gets its own two-line log, so the bad line is number 1. The valid start of
        // level 5 behind it proves that reading goes on after a fault.
        const app::AnalyticsReportResult result =
            app::ReadAnalyticsReport(WriteLog(bad.line + "\n" + Progression("Start", "5")));
        ASSERT_TRUE(result.report) << result.error;
        ASSERT_EQ(result.report->skipped.size(), 1u);
        EXPECT_EQ(result.report->skipped[0].line, 1);
        EXPECT_NE(result.report->skipped[0].message.find(bad.named), std::string::npos)
            << result.report->skipped[0].message;
        ASSERT_EQ(result.report->levels.size(), 1u);
        EXPECT_EQ(result.report->levels[0].level, 5);
        EXPECT_EQ(result.report->levels[0].started, 1);
        // For the faulty ad lines this shows that a rejected event leaves no partly filled row
        // behind.
        EXPECT_TRUE(result.report->ads.empty());
    }
}

TEST_F(AnalyticsReportTest, CommandPrintsTheTablesInLevelOrderAndTheSkippedLine) {
    const std::filesystem::path log = WriteLog(FixtureLog());
    ASSERT_EQ(Run(log), 0) << errors.str();

    const std::vector<std::vector<std::string>> lines = Words(out.str());
    // The header is located by its words rather than by position, so lines printed above the table
    // can change without breaking the test.
    const auto header =
        std::find(lines.begin(), lines.end(),
                  std::vector<std::string>{"level", "started", "completed", "failed", "completion"});
    ASSERT_NE(header, lines.end()) << out.str();
    for (size_t i = 0; i < kExpectedLevels.size(); ++i) {
        const ExpectedLevel& e = kExpectedLevels[i];
        // Guards the dereference below. Each pass has already proved that the row before exists,
        // so this iterator reaches the end at the furthest and does not run past it.
        ASSERT_LT(header + 1 + i, lines.end());
        EXPECT_EQ(*(header + 1 + i),
                  (std::vector<std::string>{std::to_string(e.level), std::to_string(e.started),
                                            std::to_string(e.completed), std::to_string(e.failed), e.rate}));
    }
    const auto adHeader = std::find(lines.begin(), lines.end(),
                                    std::vector<std::string>{"network", "action", "count", "placements"});
    ASSERT_NE(adHeader, lines.end()) << out.str();
    ASSERT_LT(adHeader + 1, lines.end());
    // Checking the first ad row is enough to show the order in the printed table, since
    // "failed_show" came last in the log but sorts first.
    EXPECT_EQ(*(adHeader + 1), (std::vector<std::string>{"a", "failed_show", "1", "level_end"}));

    // A skipped line is reported as path, colon, line number, colon, here ending in ":7: ",
    // although the command still returns 0.
    EXPECT_NE(errors.str().find(log.string() + ":" + std::to_string(kMalformedLine) + ": "),
              std::string::npos)
        << errors.str();
    EXPECT_NE(out.str().find("HTML report: " + app::DefaultReportPagePath(log).string()), std::string::npos)
        << out.str();
}

TEST_F(AnalyticsReportTest, PageNextToTheLogHoldsTheCountsAChartAndNoActiveContent) {
    const std::filesystem::path log = WriteLog(FixtureLog());
    ASSERT_EQ(Run(log), 0) << errors.str();
    const std::filesystem::path pagePath = folder.Path() / "analytics-report.html";
    ASSERT_EQ(app::DefaultReportPagePath(log), pagePath);
    ASSERT_TRUE(std::filesystem::is_regular_file(pagePath));
    const std::string page = ReadFile(pagePath);

    // Built in page order: four level rows of five cells, then three ad rows of four, 32 cells in
    // all. Comparing whole lists also catches extra cells and swapped tables.
    std::vector<std::string> expectedCells;
    for (const ExpectedLevel& e : kExpectedLevels) {
        expectedCells.insert(expectedCells.end(),
                             {std::to_string(e.level), std::to_string(e.started), std::to_string(e.completed),
                              std::to_string(e.failed), e.rate});
    }
    // Placements of one row share a cell, joined by a comma and a space, and the markup among them
    // appears escaped.
    expectedCells.insert(expectedCells.end(), {"a", "failed_show", "1", "level_end", "a", "show", "2",
                                               std::string(kEscapedPlacement) + ", banner_bottom", "f",
                                               "click", "1", "level_end"});
    EXPECT_EQ(Cells(page), expectedCells);

    EXPECT_EQ(Occurrences(page, "<svg"), 1u);
    // The chart draws three bars per level, for started, completed and failed, so four levels give
    // 12 rectangles. A bar with a zero count still has its rectangle.
    EXPECT_EQ(Occurrences(page, "<rect"), 3 * kExpectedLevels.size());
    EXPECT_EQ(page.find(kHostilePlacement), std::string::npos);
    // These are plain text searches over the whole page, so even a namespace address on the svg
    // element would fail. The page has to stand alone, without scripts, links or loaded resources.
    for (const std::string_view active : {"<script", "<SCRIPT", "src=", "href=", "http:", "https:", "url("}) {
        EXPECT_EQ(page.find(active), std::string::npos) << active;
    }
}

TEST_F(AnalyticsReportTest, PageGoesWhereAskedButNeverOverTheLog) {
    const std::filesystem::path log = WriteLog(FixtureLog());
    const std::filesystem::path page = folder.Path() / "elsewhere.html";
    ASSERT_EQ(Run(log, page), 0) << errors.str();
    EXPECT_TRUE(std::filesystem::is_regular_file(page));
    // A page path given by the caller replaces the default one; no second copy is written beside
    // the log.
    EXPECT_FALSE(std::filesystem::exists(app::DefaultReportPagePath(log)));

    // The first run has already put the log's path into the errors through its skipped line, so
    // without clearing, the check below would pass whatever the second run printed.
    errors.str("");
    EXPECT_EQ(Run(log, log), 1);
    EXPECT_NE(errors.str().find(log.string()), std::string::npos) << errors.str();
    // The refusal must come before the output file is opened for writing, because opening it could
    // already empty the log.
    EXPECT_EQ(ReadFile(log), FixtureLog());

    errors.str("");
    // The parent folders do not exist and the report is not expected to create them, so writing
    // fails and the message names the requested page.
    const std::filesystem::path unwritable = folder.Path() / "no" / "such" / "folder" / "page.html";
    EXPECT_EQ(Run(log, unwritable), 1);
    EXPECT_NE(errors.str().find(unwritable.string()), std::string::npos) << errors.str();
}

TEST_F(AnalyticsReportTest, EmptyLogGivesAPageThatSaysNothingWasRecorded) {
    const std::filesystem::path log = WriteLog("");
    // A log without events is a valid result, not an error: the command returns 0 and still writes
    // the page, with a sentence in place of the chart.
    ASSERT_EQ(Run(log), 0) << errors.str();
    EXPECT_NE(out.str().find("No level play recorded."), std::string::npos) << out.str();
    const std::string page = ReadFile(app::DefaultReportPagePath(log));
    EXPECT_NE(page.find("No level play recorded."), std::string::npos);
    EXPECT_EQ(page.find("<svg"), std::string::npos);
}

TEST(AnalyticsReportHtmlTest, EscapesEveryCharacterThatCouldOpenMarkup) {
    // Each input character is replaced once. Escaping '&' after the others would turn "&lt;" into
    // "&amp;lt;", so the mixed string also guards the order of replacement.
    EXPECT_EQ(app::HtmlEscape(R"(a<b>&"c"'d')"), "a&lt;b&gt;&amp;&quot;c&quot;&#39;d&#39;");
    EXPECT_EQ(app::HtmlEscape("plain text"), "plain text");
}

TEST_F(AnalyticsReportTest, SubcommandTakesTheLogAndPageAfterItAndTheDataFolderBeforeIt) {
    const app::ParseResult parsed = apptest::Parse({"--data-dir", folder.Path().string(), "analytics-report",
                                                    "--log", "play.jsonl", "--html", "play.html"});
    // Asserted with the parser's message, because the options are worth checking just when parsing
    // did not ask the program to exit.
    ASSERT_FALSE(parsed.exitCode) << parsed.message;
    EXPECT_EQ(parsed.options.command, app::Command::AnalyticsReport);
    EXPECT_EQ(parsed.options.dataDirectory, folder.Path());
    EXPECT_EQ(parsed.options.analyticsLog, "play.jsonl");
    EXPECT_EQ(parsed.options.analyticsPage, "play.html");
}

TEST_F(AnalyticsReportTest, ProgramReadsTheDataFoldersLogAndFailsNamingItWhenMissing) {
    const std::filesystem::path log = folder.Path() / KaloGame::AnalyticsWrapper::kEventLogFileName;
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    // Run before the log is written: the missing file must give exit code 1 and a message with the
    // full path that was tried.
    EXPECT_EQ(RunMain({"analytics-report", "--data-dir", folder.Path().string()}), 1);
    testing::internal::GetCapturedStdout();
    const std::string missing = testing::internal::GetCapturedStderr();
    EXPECT_NE(missing.find(log.string()), std::string::npos) << missing;

    WriteLog(FixtureLog());
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    // The same folder now holds the log. Here the option stands before the subcommand, whereas the
    // failing run had it after, so both positions are covered.
    EXPECT_EQ(RunMain({"--data-dir", folder.Path().string(), "analytics-report"}), 0);
    const std::string printed = testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    EXPECT_NE(printed.find("HTML report: " + app::DefaultReportPagePath(log).string()), std::string::npos)
        << printed;
    // The printed path alone would not prove that the page was written.
    EXPECT_TRUE(std::filesystem::is_regular_file(app::DefaultReportPagePath(log)));
}

}  // namespace
