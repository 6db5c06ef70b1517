#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/ChildProcess.h"
#include "platform/services/SystemUrlLauncher.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

namespace {

using services::SpawnProcess;
using services::SpawnResult;
using services::SystemUrlLauncher;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsSupersetOf;

TEST(SystemUrlLauncherTest, StartsTheOpenerWithTheAddressAsItsOnlyArgument) {
    std::vector<std::vector<std::string>> started;
    SystemUrlLauncher launcher(std::string(SystemUrlLauncher::kDefaultProgram),
                               [&](const std::vector<std::string>& argv) {
                                   started.push_back(argv);
                                   return SpawnResult{-1, -1, ""};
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
    // The exit code is only meaningful after a normal exit, so a child ended by a signal yields
    // -1, which no exit code can equal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ChildProcessTest, PassesArgumentsVerbatimWithoutAShell) {
    testsupport::TempFolder folder;
    const std::filesystem::path odd = folder.Path() / "x;touch injected $(touch injected2)";
    const SpawnResult started = SpawnProcess({"touch", odd.string()});
    ASSERT_TRUE(started.error.empty()) << started.error;
    EXPECT_EQ(WaitForExit(started.pid), 0);
    close(started.output);
    EXPECT_TRUE(std::filesystem::exists(odd));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
}

TEST(ChildProcessTest, RefusesAnEmptyCommand) {
    EXPECT_EQ(SpawnProcess({}).error, "no program to start");
    EXPECT_EQ(SpawnProcess({""}).error, "no program to start");
}

// Standard output and error of this test program go to a file while it lives, as a terminal would
// have shown them.
class ScopedTerminalCapture {
public:
    explicit ScopedTerminalCapture(const std::filesystem::path& file) : m_file(file) {
        std::fflush(stdout);
        std::fflush(stderr);
        const int capture = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        m_stdout = dup(STDOUT_FILENO);
        m_stderr = dup(STDERR_FILENO);
        dup2(capture, STDOUT_FILENO);
        dup2(capture, STDERR_FILENO);
        close(capture);
    }
    ~ScopedTerminalCapture() { Restore(); }
    ScopedTerminalCapture(const ScopedTerminalCapture&) = delete;
    ScopedTerminalCapture& operator=(const ScopedTerminalCapture&) = delete;

    // What reached the terminal; the terminal is the real one again from here.
    std::string Restore() {
        if (m_stdout >= 0) {
            std::fflush(stdout);
            std::fflush(stderr);
            dup2(m_stdout, STDOUT_FILENO);
            dup2(m_stderr, STDERR_FILENO);
            close(m_stdout);
            close(m_stderr);
            m_stdout = m_stderr = -1;
        }
        std::ostringstream text;
        text << std::ifstream(m_file).rdbuf();
        return text.str();
    }

private:
    std::filesystem::path m_file;
    int m_stdout = -1;
    int m_stderr = -1;
};

// A zombie is a child that ended and was never collected; a collected one has no entry left.
bool IsZombie(int pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const size_t nameEnd = text.rfind(')');
    return nameEnd != std::string::npos && text.compare(nameEnd, 4, ") Z ") == 0;
}

// A launcher over stand-in openers (shell scripts written by the test) in a running engine.
class StandInOpenerTest : public testsupport::EngineTest {
protected:
    // A script named "opener" that runs `body` with the address as $1.
    std::string Opener(const std::string& body) {
        const std::filesystem::path script = folder.Write("opener", "#!/bin/sh\n" + body + "\n");
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        return script.string();
    }

    // Frames, with real time passing for the child, until `done` (or a generous bound).
    bool FramesUntil(const std::function<bool()>& done) {
        for (int frame = 0; frame < 1000 && !done(); ++frame) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return done();
    }

    std::vector<std::string> Infos() const { return log->TextsAt(engine::LogLevel::Info); }

    // The launcher that records the pid of the opener it starts.
    SystemUrlLauncher Launcher(const std::string& program) {
        return SystemUrlLauncher(program, [this](const std::vector<std::string>& argv) {
            const SpawnResult started = SpawnProcess(argv);
            pids.push_back(started.pid);
            return started;
        });
    }

    testsupport::TempFolder folder{"kalo-opener"};
    std::vector<int> pids;
};

TEST_F(StandInOpenerTest, TheOpenersOutputGoesToTheLogNotTheTerminalAndTheEndedOpenerIsCollected) {
    SystemUrlLauncher launcher =
        Launcher(Opener("echo \"showing $1\"\necho 'no browser found' >&2\nprintf 'last words'\nexit 3"));
    ScopedTerminalCapture terminal(folder.Path() / "terminal.txt");
    ASSERT_TRUE(launcher.Launch("https://example.org/a").Ok());
    const bool ended = FramesUntil([&] { return launcher.Running() == 0; });
    Frames(1);
    const std::string onTerminal = terminal.Restore();
    ASSERT_TRUE(ended);
    EXPECT_EQ(onTerminal, "");
    EXPECT_THAT(Infos(), IsSupersetOf({"opener: showing https://example.org/a", "opener: no browser found",
                                       "opener: last words", "opener: ended with status 3"}));
    ASSERT_EQ(pids.size(), 1u);
    EXPECT_FALSE(IsZombie(pids[0]));
}

TEST_F(StandInOpenerTest, LaunchingNeverWaitsForTheOpener) {
    const std::filesystem::path go = folder.Path() / "go";
    SystemUrlLauncher launcher =
        Launcher(Opener("while [ ! -e '" + go.string() + "' ]; do sleep 0.01; done\necho 'let go'"));
    ASSERT_TRUE(launcher.Launch("https://example.org/b").Ok());
    Frames(3);
    EXPECT_EQ(launcher.Running(), 1u) << "the opener still waits; the game went on";
    folder.Write("go", "");
    ASSERT_TRUE(FramesUntil([&] { return launcher.Running() == 0; }));
    // The opener may end between a frame's read of its output and its collection: the next frame reads
    // what it left in the pipe.
    Frames(1);
    EXPECT_THAT(Infos(), Contains("opener: let go"));
    EXPECT_FALSE(IsZombie(pids[0]));
}

}  // namespace
