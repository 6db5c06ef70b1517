#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/ChildProcess.h"
#include "platform/services/SystemUrlLauncher.h"
#include "support/TempFolder.h"

namespace {

using services::SpawnProcess;
using services::SpawnResult;
using services::SystemUrlLauncher;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

TEST(SystemUrlLauncherTest, StartsTheOpenerWithTheAddressAsItsOnlyArgument) {
    std::vector<std::vector<std::string>> started;
    SystemUrlLauncher launcher(std::string(SystemUrlLauncher::kDefaultProgram),
                               [&](const std::vector<std::string>& argv) {
                                   started.push_back(argv);
                                   return SpawnResult{-1, ""};
                               });
    const std::string url = "https://example.org/?a=1;touch x&b=$(id)|`id`";
    EXPECT_TRUE(launcher.Launch(url).Ok());
    EXPECT_THAT(started, ElementsAre(ElementsAre("xdg-open", url)));
}

TEST(SystemUrlLauncherTest, ReportsWhyTheOpenerDidNotStart) {
    SystemUrlLauncher launcher("kalo-no-such-program-anywhere");
    const services::LaunchResult result = launcher.Launch("https://example.org");
    EXPECT_FALSE(result.Ok());
    EXPECT_THAT(result.error, HasSubstr("cannot start kalo-no-such-program-anywhere"));
}

int WaitForExit(int pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ChildProcessTest, PassesArgumentsVerbatimWithoutAShell) {
    testsupport::TempFolder folder;
    const std::filesystem::path odd = folder.Path() / "x;touch injected $(touch injected2)";
    const SpawnResult started = SpawnProcess({"touch", odd.string()});
    ASSERT_TRUE(started.error.empty()) << started.error;
    EXPECT_EQ(WaitForExit(started.pid), 0);
    EXPECT_TRUE(std::filesystem::exists(odd));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
}

TEST(ChildProcessTest, RefusesAnEmptyCommand) {
    EXPECT_EQ(SpawnProcess({}).error, "no program to start");
    EXPECT_EQ(SpawnProcess({""}).error, "no program to start");
}

TEST(ChildProcessTest, ReaperCollectsFinishedChildren) {
    services::ChildReaper reaper;
    reaper.Add(SpawnProcess({"true"}).pid);
    ASSERT_EQ(reaper.Running(), 1u);
    // The child ends on its own; poll until the reaper has collected it.
    for (int attempt = 0; attempt < 500 && reaper.Running() > 0; ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        reaper.ReapFinished();
    }
    EXPECT_EQ(reaper.Running(), 0u);
}

}  // namespace
