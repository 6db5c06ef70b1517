#include "tools/report/AnalyticsReport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "analytics/AnalyticsWrapper.h"
#include "support/TempFolder.h"
#include "tools/report/AnalyticsLogFixture.h"
#include "tools/report/AnalyticsReportHtml.h"

namespace reporttest {
namespace {

constexpr std::string_view kEscapedPlacement = "&lt;script&gt;alert(&quot;x&quot;)&lt;/script&gt;";

struct ExpectedLevel {
    int level, started, completed, failed;
    std::string rate;
};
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
const std::vector<ExpectedAd> kExpectedAds = {
    {"a", "failed_show", 1, {"level_end"}},
    {"a", "show", 2, {std::string(kHostilePlacement), "banner_bottom"}},
    {"f", "click", 1, {"level_end"}},
};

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
        lines.emplace_back(std::istream_iterator<std::string>(words), std::istream_iterator<std::string>());
    }
    return lines;
}

// The text of every table cell, in page order.
std::vector<std::string> Cells(const std::string& page) {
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
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
        ++count;
    }
    return count;
}

class AnalyticsReportTest : public ::testing::Test {
protected:
    std::filesystem::path WriteLog(std::string_view bytes) const {
        return folder.Write(KaloGame::AnalyticsWrapper::kEventLogFileName, bytes);
    }
    int Run(const std::filesystem::path& log, const std::filesystem::path& page = {}) {
        return report::RunAnalyticsReport(log, page, out, errors);
    }

    testsupport::TempFolder folder;
    std::ostringstream out;
    std::ostringstream errors;
};

TEST_F(AnalyticsReportTest, CountsLevelPlaysByLevelNumberWithTheCompletionRate) {
    const report::AnalyticsReportResult result = report::ReadAnalyticsReport(WriteLog(FixtureLog()));
    ASSERT_TRUE(result.report) << result.error;
    const std::vector<report::LevelPlays>& levels = result.report->levels;
    ASSERT_EQ(levels.size(), kExpectedLevels.size());
    for (size_t i = 0; i < levels.size(); ++i) {
        const ExpectedLevel& expected = kExpectedLevels[i];
        SCOPED_TRACE("level " + std::to_string(expected.level));
        EXPECT_EQ(levels[i].level, expected.level);
        EXPECT_EQ(levels[i].started, expected.started);
        EXPECT_EQ(levels[i].completed, expected.completed);
        EXPECT_EQ(levels[i].failed, expected.failed);
        EXPECT_EQ(report::FormatCompletionRate(levels[i]), expected.rate);
    }
    EXPECT_FALSE(levels[2].CompletionRate());
    EXPECT_DOUBLE_EQ(*levels[1].CompletionRate(), 2.0 / 3.0);
}

TEST_F(AnalyticsReportTest, CountsAdEventsPerNetworkAndActionWithTheirPlacements) {
    const report::AnalyticsReportResult result = report::ReadAnalyticsReport(WriteLog(FixtureLog()));
    ASSERT_TRUE(result.report) << result.error;
    const std::vector<report::AdActionCount>& ads = result.report->ads;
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
    const report::AnalyticsReportResult result = report::ReadAnalyticsReport(WriteLog(FixtureLog()));
    ASSERT_TRUE(result.report) << result.error;
    ASSERT_EQ(result.report->skipped.size(), 1u);
    EXPECT_EQ(result.report->skipped[0].line, kMalformedLine);
    EXPECT_NE(result.report->skipped[0].message.find("JSON"), std::string::npos)
        << result.report->skipped[0].message;
}

TEST_F(AnalyticsReportTest, EachKindOfBadLineIsSkippedNamingTheFaultAndTheNextLineStillCounts) {
    struct BadLine {
        std::string line;
        std::string named;
    };
    const std::vector<BadLine> cases = {
        {"not json at all", "JSON"},
        {R"({"kind":"progression","status":"Start","parts":["game","level","1"],"score":1e400})", "JSON"},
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
        const report::AnalyticsReportResult result =
            report::ReadAnalyticsReport(WriteLog(bad.line + "\n" + Progression("Start", "5")));
        ASSERT_TRUE(result.report) << result.error;
        ASSERT_EQ(result.report->skipped.size(), 1u);
        EXPECT_EQ(result.report->skipped[0].line, 1);
        EXPECT_NE(result.report->skipped[0].message.find(bad.named), std::string::npos)
            << result.report->skipped[0].message;
        ASSERT_EQ(result.report->levels.size(), 1u);
        EXPECT_EQ(result.report->levels[0].level, 5);
        EXPECT_EQ(result.report->levels[0].started, 1);
        EXPECT_TRUE(result.report->ads.empty());
    }
}

TEST_F(AnalyticsReportTest, CommandPrintsTheTablesInLevelOrderAndTheSkippedLine) {
    const std::filesystem::path log = WriteLog(FixtureLog());
    ASSERT_EQ(Run(log), 0) << errors.str();

    const std::vector<std::vector<std::string>> lines = Words(out.str());
    const auto header =
        std::find(lines.begin(), lines.end(),
                  std::vector<std::string>{"level", "started", "completed", "failed", "completion"});
    ASSERT_NE(header, lines.end()) << out.str();
    for (size_t i = 0; i < kExpectedLevels.size(); ++i) {
        const ExpectedLevel& e = kExpectedLevels[i];
        ASSERT_LT(header + 1 + i, lines.end());
        EXPECT_EQ(*(header + 1 + i),
                  (std::vector<std::string>{std::to_string(e.level), std::to_string(e.started),
                                            std::to_string(e.completed), std::to_string(e.failed), e.rate}));
    }
    const auto adHeader = std::find(lines.begin(), lines.end(),
                                    std::vector<std::string>{"network", "action", "count", "placements"});
    ASSERT_NE(adHeader, lines.end()) << out.str();
    ASSERT_LT(adHeader + 1, lines.end());
    EXPECT_EQ(*(adHeader + 1), (std::vector<std::string>{"a", "failed_show", "1", "level_end"}));

    EXPECT_NE(errors.str().find(log.string() + ":" + std::to_string(kMalformedLine) + ": "),
              std::string::npos)
        << errors.str();
    EXPECT_NE(out.str().find("HTML report: " + report::DefaultReportPagePath(log).string()),
              std::string::npos)
        << out.str();
}

TEST_F(AnalyticsReportTest, PageNextToTheLogHoldsTheCountsAChartAndNoActiveContent) {
    const std::filesystem::path log = WriteLog(FixtureLog());
    ASSERT_EQ(Run(log), 0) << errors.str();
    const std::filesystem::path pagePath = folder.Path() / "analytics-report.html";
    ASSERT_EQ(report::DefaultReportPagePath(log), pagePath);
    ASSERT_TRUE(std::filesystem::is_regular_file(pagePath));
    const std::string page = ReadFile(pagePath);

    std::vector<std::string> expectedCells;
    for (const ExpectedLevel& e : kExpectedLevels) {
        expectedCells.insert(expectedCells.end(),
                             {std::to_string(e.level), std::to_string(e.started), std::to_string(e.completed),
                              std::to_string(e.failed), e.rate});
    }
    expectedCells.insert(expectedCells.end(), {"a", "failed_show", "1", "level_end", "a", "show", "2",
                                               std::string(kEscapedPlacement) + ", banner_bottom", "f",
                                               "click", "1", "level_end"});
    EXPECT_EQ(Cells(page), expectedCells);

    EXPECT_EQ(Occurrences(page, "<svg"), 1u);
    EXPECT_EQ(Occurrences(page, "<rect"), 3 * kExpectedLevels.size());
    EXPECT_EQ(page.find(kHostilePlacement), std::string::npos);
    for (const std::string_view active : {"<script", "<SCRIPT", "src=", "href=", "http:", "https:", "url("}) {
        EXPECT_EQ(page.find(active), std::string::npos) << active;
    }
}

TEST_F(AnalyticsReportTest, PageGoesWhereAskedButNeverOverTheLog) {
    const std::filesystem::path log = WriteLog(FixtureLog());
    const std::filesystem::path page = folder.Path() / "elsewhere.html";
    ASSERT_EQ(Run(log, page), 0) << errors.str();
    EXPECT_TRUE(std::filesystem::is_regular_file(page));
    EXPECT_FALSE(std::filesystem::exists(report::DefaultReportPagePath(log)));

    errors.str("");
    EXPECT_EQ(Run(log, log), 1);
    EXPECT_NE(errors.str().find(log.string()), std::string::npos) << errors.str();
    EXPECT_EQ(ReadFile(log), FixtureLog());

    errors.str("");
    const std::filesystem::path unwritable = folder.Path() / "no" / "such" / "folder" / "page.html";
    EXPECT_EQ(Run(log, unwritable), 1);
    EXPECT_NE(errors.str().find(unwritable.string()), std::string::npos) << errors.str();
}

TEST_F(AnalyticsReportTest, EmptyLogGivesAPageThatSaysNothingWasRecorded) {
    const std::filesystem::path log = WriteLog("");
    ASSERT_EQ(Run(log), 0) << errors.str();
    EXPECT_NE(out.str().find("No level play recorded."), std::string::npos) << out.str();
    const std::string page = ReadFile(report::DefaultReportPagePath(log));
    EXPECT_NE(page.find("No level play recorded."), std::string::npos);
    EXPECT_EQ(page.find("<svg"), std::string::npos);
}

TEST(AnalyticsReportHtmlTest, EscapesEveryCharacterThatCouldOpenMarkup) {
    EXPECT_EQ(report::HtmlEscape(R"(a<b>&"c"'d')"), "a&lt;b&gt;&amp;&quot;c&quot;&#39;d&#39;");
    EXPECT_EQ(report::HtmlEscape("plain text"), "plain text");
}

}  // namespace
}  // namespace reporttest
