/*
 * Checks the analytics-report subcommand at two depths: first that its arguments parse into the
 * expected options, then that a whole program run turns the event log in the data folder into an
 * HTML page. Both tests work in the fixture's temporary folder. The second runs the program twice
 * in a fixed order, before and after the log is written there, so one folder covers both the
 * failure and the success.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "ParseArguments.h"
#include "analytics/AnalyticsWrapper.h"
#include "app/Options.h"
#include "support/TempFolder.h"
#include "tools/report/AnalyticsLogFixture.h"
#include "tools/report/AnalyticsReport.h"

namespace {

using apptest::RunMain;
using reporttest::FixtureLog;

class AnalyticsReportCommandTest : public ::testing::Test {
protected:
    std::filesystem::path WriteLog(std::string_view bytes) const {
        return folder.Write(KaloGame::AnalyticsWrapper::kEventLogFileName, bytes);
    }

    testsupport::TempFolder folder;
};

TEST_F(AnalyticsReportCommandTest, SubcommandTakesTheLogsPageAndJsonAfterItAndTheDataFolderBeforeIt) {
    // --log is given twice, and both values must come back in the order given, while --data-dir is
    // accepted ahead of the subcommand.
    const app::ParseResult parsed =
        apptest::Parse({"--data-dir", folder.Path().string(), "analytics-report", "--log", "play.jsonl",
                        "--log", "soft-launch", "--html", "play.html", "--json", "play.json"});
    ASSERT_FALSE(parsed.exitCode) << parsed.message;
    EXPECT_EQ(parsed.options.command, app::Command::AnalyticsReport);
    EXPECT_EQ(parsed.options.dataDirectory, folder.Path());
    EXPECT_EQ(parsed.options.analyticsLogs,
              (std::vector<std::filesystem::path>{"play.jsonl", "soft-launch"}));
    EXPECT_EQ(parsed.options.analyticsPage, "play.html");
    EXPECT_EQ(parsed.options.analyticsJson, "play.json");
}

TEST_F(AnalyticsReportCommandTest, ProgramReadsTheDataFoldersLogAndFailsNamingItWhenMissing) {
    const std::filesystem::path log = folder.Path() / KaloGame::AnalyticsWrapper::kEventLogFileName;
    // GoogleTest allows one capture per stream at a time, so each capture is collected before the
    // next run starts a new one. Output that is not checked is collected and dropped for that
    // reason.
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    EXPECT_EQ(RunMain({"analytics-report", "--data-dir", folder.Path().string()}), 1);
    testing::internal::GetCapturedStdout();
    const std::string missing = testing::internal::GetCapturedStderr();
    EXPECT_NE(missing.find(log.string()), std::string::npos) << missing;

    WriteLog(FixtureLog());
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    EXPECT_EQ(RunMain({"--data-dir", folder.Path().string(), "analytics-report"}), 0);
    const std::string printed = testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    EXPECT_NE(printed.find("HTML report: " + report::DefaultReportPagePath(log).string()), std::string::npos)
        << printed;
    EXPECT_TRUE(std::filesystem::is_regular_file(report::DefaultReportPagePath(log)));
}

}  // namespace
