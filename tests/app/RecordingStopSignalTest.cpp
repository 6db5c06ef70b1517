/*
 * Spawns the real program on a headless recording, waits until bytes reach the recording file,
 * sends one stop signal, then checks the exit status and the file left on disk. The order matters:
 * WaitForFrames comes before Stop, and Stop reaps the program before the file is read, so nothing
 * is still writing to it. Both steps share the process id and the wait status.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "app/Recording.h"
#include "support/TempFolder.h"

extern char** environ;

namespace {

// The real program, recording a headless run that goes on until a signal stops it.
class RecordingProgram {
public:
    explicit RecordingProgram(const testsupport::TempFolder& folder) : m_file(folder.Path() / "run.rec") {
        std::vector<std::string> arguments = {
            KALOGAME_PROGRAM, "--headless",    "--seed",     "7",
            "--record",       m_file.string(), "--data-dir", folder.Path().string()};
        // This entry replaces the inherited one skipped below, so the program sees a single value,
        // inside the temporary folder.
        std::vector<std::string> environment = {"XDG_CONFIG_HOME=" + (folder.Path() / "config").string()};
        for (char** variable = environ; *variable != nullptr; ++variable) {
            if (std::string_view(*variable).starts_with("XDG_CONFIG_HOME=")) {
                continue;
            }
            environment.emplace_back(*variable);
        }
        // These point into the strings above, which must stay unchanged until the spawn has
        // returned.
        std::vector<char*> argv = Pointers(arguments);
        std::vector<char*> envp = Pointers(environment);
        EXPECT_EQ(posix_spawn(&m_pid, KALOGAME_PROGRAM, nullptr, nullptr, argv.data(), envp.data()), 0);
    }

    // Waits until frames reach the file: the program then handles its stop signals.
    bool WaitForFrames() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        std::error_code error;
        while (std::chrono::steady_clock::now() < deadline) {
            // For a missing file the size comes back as the largest value, which is above 0, so
            // the error must be checked too.
            if (std::filesystem::file_size(m_file, error) > 0 && !error) {
                return true;
            }
            // The program ended by itself and is reaped here; clearing the id keeps Stop from
            // signalling a process that no longer exists.
            if (waitpid(m_pid, &m_status, WNOHANG) == m_pid) {
                m_pid = 0;
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    // The wait status once `signal` has stopped it.
    int Stop(int signal) {
        // A second call, such as the destructor's, only returns the stored status. Id 0 must not
        // reach kill, where it means the caller's own process group.
        if (m_pid > 0) {
            kill(m_pid, signal);
            waitpid(m_pid, &m_status, 0);
            m_pid = 0;
        }
        return m_status;
    }

    ~RecordingProgram() { Stop(SIGKILL); }
    RecordingProgram(const RecordingProgram&) = delete;
    RecordingProgram& operator=(const RecordingProgram&) = delete;

    const std::filesystem::path& File() const { return m_file; }

private:
    static std::vector<char*> Pointers(std::vector<std::string>& texts) {
        std::vector<char*> pointers;
        for (std::string& text : texts) {
            pointers.push_back(text.data());
        }
        pointers.push_back(nullptr);
        return pointers;
    }

    std::filesystem::path m_file;
    pid_t m_pid = 0;
    int m_status = 0;
};

TEST(RecordingStopSignalTest, ClosingTheTerminalOrStoppingTheRunEndsTheRecordingProperly) {
    for (const int signal : {SIGHUP, SIGTERM, SIGINT}) {
        SCOPED_TRACE(strsignal(signal));
        const testsupport::TempFolder folder;
        RecordingProgram program(folder);
        ASSERT_TRUE(program.WaitForFrames()) << "the program wrote no frames";

        const int status = program.Stop(signal);
        // Dying from the signal itself would make WIFEXITED false, so the program has to catch it
        // and exit with 0.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
        std::ifstream in(program.File(), std::ios::binary);
        const app::RecordingCheck check = app::CheckRecording(in, program.File());
        EXPECT_TRUE(check.start) << check.error;
        EXPECT_GT(check.frames, 0);
    }
}

}  // namespace
