#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "app/HeadlessGameTest.h"
#include "core/Game.h"
#include "platform/engine/PreferenceStore.h"
#include "profile/SkinManager.h"

namespace {

// The lines each network's adapter logs right after it reported the reward to the request.
constexpr const char* kRewardLines[] = {"User rewarded with:", "RewardedVideo ad complete.",
                                        "Video completed - Offer a reward to the player"};

bool IsRewardLine(const std::string& line) {
    for (const char* reward : kRewardLines) {
        if (line.find(reward) != std::string::npos) {
            return true;
        }
    }
    return false;
}

struct Killed {
    bool sawReward = false;
    bool bySigkill = false;
    std::string output;
};

// Runs the real program with `args`, reading what it writes, and kills it with SIGKILL as soon as a line
// reports a rewarded video's reward: the program gets no chance to do anything after that line.
Killed RunAndKillAtTheReward(const std::vector<std::string>& args) {
    Killed killed;
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        return killed;
    }
    std::vector<char*> argv;
    for (const std::string& arg : args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeEnds[1], STDOUT_FILENO);
        dup2(pipeEnds[1], STDERR_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(pipeEnds[1]);
    FILE* output = fdopen(pipeEnds[0], "r");
    char* buffer = nullptr;
    size_t capacity = 0;
    while (getline(&buffer, &capacity, output) > 0) {
        const std::string line(buffer);
        killed.output += line;
        if (IsRewardLine(line)) {
            kill(pid, SIGKILL);
            killed.sawReward = true;
            break;
        }
    }
    std::free(buffer);
    std::fclose(output);
    int status = 0;
    waitpid(pid, &status, 0);
    killed.bySigkill = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    return killed;
}

class RewardKillTest : public apptest::HeadlessGameTest, public ::testing::WithParamInterface<int> {};

TEST_P(RewardKillTest, AGameKilledRightAfterTheRewardIsReportedHasTheSkinNextRun) {
    // Level 3 won offers skin 2; the autopilot watches the video, then plays level 4.
    ASSERT_TRUE(
        engine::PreferenceStore(folder.Path() / engine::PreferenceStore::kFileName).SetInt("LevelNum", 3));
    const Killed killed = RunAndKillAtTheReward(
        {KALOGAME_PROGRAM, "--headless", "--autoplay", "--levels", "2", "--seed", std::to_string(GetParam()),
         "--log-level", "info", "--data-dir", folder.Path().string(), "--resources", KALO_SOURCE_RESOURCES});
    ASSERT_TRUE(killed.sawReward) << killed.output;
    ASSERT_TRUE(killed.bySigkill) << "the program ended before the kill:\n" << killed.output;

    app::GameApp next(HeadlessOptions(2), engine::DeviceProfiles().front(), notices, notices);
    next.Run();
    EXPECT_EQ(KaloGame::Game::SkinManager().CurrentSkinId(), 2);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RewardKillTest, ::testing::Values(7, 3, 11));

}  // namespace
