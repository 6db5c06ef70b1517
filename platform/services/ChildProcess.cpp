/*
 * Starts programs with posix_spawnp and follows them without blocking. SpawnProcess hands over a
 * pid and the read end of a pipe; ChildProcesses takes both, and each Poll reads waiting output,
 * asks for the exit status and forgets children finished on both counts. Pid and pipe end
 * independently, so -1 in either field means that half is done.
 */
#include "platform/services/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/engine/Log.h"

extern char** environ;

namespace services {

namespace {

// Reads per child and poll: a child that writes without pause still leaves the frame its time.
constexpr int kReadsPerPoll = 16;

// The posix_spawn attribute and file-action objects and the output pipe, released on every path.
struct SpawnSetup {
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    // -1 marks an end that is not open or has been handed over; the destructor closes the rest.
    std::array<int, 2> pipe = {-1, -1};
    int error = 0;

    SpawnSetup() {
        posix_spawn_file_actions_init(&actions);
        posix_spawnattr_init(&attributes);
        sigset_t none;
        sigemptyset(&none);
        sigset_t defaults;
        sigemptyset(&defaults);
        // A signal ignored by the parent stays ignored across exec, so SIGPIPE is put back to its
        // default for the child.
        sigaddset(&defaults, SIGPIPE);
        // Close-on-exec keeps the pipe's own descriptors out of started programs; a stray copy of
        // the write end would hold back the end of the output. The dup2 copies made below do not
        // carry the flag.
        if (pipe2(pipe.data(), O_CLOEXEC) != 0) {
            error = errno;
            return;
        }
        error = posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        if (error == 0) {
            error = posix_spawn_file_actions_adddup2(&actions, pipe[1], STDOUT_FILENO);
        }
        if (error == 0) {
            error = posix_spawn_file_actions_adddup2(&actions, pipe[1], STDERR_FILENO);
        }
        if (error == 0) {
            error = posix_spawnattr_setsigmask(&attributes, &none);
        }
        if (error == 0) {
            error = posix_spawnattr_setsigdefault(&attributes, &defaults);
        }
        if (error == 0) {
            error = posix_spawnattr_setflags(
                &attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSID);
        }
    }
    ~SpawnSetup() {
        for (const int end : pipe) {
            if (end >= 0) {
                close(end);
            }
        }
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;

    // The read end, made non-blocking, for the caller to keep.
    int TakeReadEnd() {
        // Leaving -1 behind stops the destructor from closing the descriptor the caller now owns.
        const int end = std::exchange(pipe[0], -1);
        fcntl(end, F_SETFL, fcntl(end, F_GETFL) | O_NONBLOCK);
        return end;
    }
};

std::string ExitText(int status) {
    if (WIFEXITED(status)) {
        return "ended with status " + std::to_string(WEXITSTATUS(status));
    }
    if (WIFSIGNALED(status)) {
        return "ended by signal " + std::to_string(WTERMSIG(status));
    }
    return "ended";
}

}  // namespace

SpawnResult SpawnProcess(const std::vector<std::string>& argv) {
    if (argv.empty() || argv.front().empty()) {
        return {-1, -1, "no program to start"};
    }
    std::vector<char*> arguments;
    arguments.reserve(argv.size() + 1);
    for (const std::string& argument : argv) {
        // These pointers borrow the strings of argv, which stay alive for the whole call. The cast
        // is there because posix_spawnp takes char* const[].
        arguments.push_back(const_cast<char*>(argument.c_str()));
    }
    // The argument array has to end with a null pointer.
    arguments.push_back(nullptr);

    SpawnSetup setup;
    int error = setup.error;
    pid_t pid = -1;
    if (error == 0) {
        // posix_spawnp returns its error code instead of setting errno, so the result goes
        // straight to strerror.
        error = posix_spawnp(&pid, arguments.front(), &setup.actions, &setup.attributes, arguments.data(),
                             environ);
    }
    if (error != 0) {
        return {-1, -1, "cannot start " + argv.front() + ": " + std::strerror(error)};
    }
    // The read end is taken before setup is destroyed. Its destructor then closes the parent's
    // write end, without which the reader would never see the end of the output.
    return {static_cast<int>(pid), setup.TakeReadEnd(), ""};
}

ChildProcesses::ChildProcesses(std::string tag) : m_tag(std::move(tag)) {}

ChildProcesses::~ChildProcesses() {
    // A last round logs output still waiting and collects children that have already ended.
    Poll();
    for (Child& child : m_children) {
        if (child.output >= 0) {
            close(child.output);
        }
    }
}

void ChildProcesses::Add(const SpawnResult& started) {
    if (started.pid > 0 || started.output >= 0) {
        m_children.push_back({started.pid, started.output, ChildOutputLines(m_tag)});
    }
}

void ChildProcesses::Poll() {
    for (Child& child : m_children) {
        // Reading first normally puts a child's last words in the log ahead of its exit status.
        ReadOutput(child);
        Collect(child);
    }
    // A child that has exited stays listed while its pipe is open, since output may be left over
    // from this round or another process may still hold the write end.
    std::erase_if(m_children, [](const Child& child) { return child.pid <= 0 && child.output < 0; });
}

size_t ChildProcesses::Running() const {
    return static_cast<size_t>(std::count_if(m_children.begin(), m_children.end(),
                                             [](const Child& child) { return child.pid > 0; }));
}

void ChildProcesses::ReadOutput(Child& child) const {
    std::array<char, 4096> buffer;
    // At most 16 reads of 4096 bytes, so 64 KiB per child and poll; the rest waits in the pipe for
    // the next one.
    for (int reads = 0; child.output >= 0 && reads < kReadsPerPoll; ++reads) {
        const ssize_t got = read(child.output, buffer.data(), buffer.size());
        if (got > 0) {
            child.lines.Feed({buffer.data(), static_cast<size_t>(got)});
            continue;
        }
        if (got < 0 && errno == EINTR) {
            continue;
        }
        // Nothing to read just now, but a writer still exists: the pipe stays open for later
        // polls.
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            return;
        }
        // The end of the output (every writer has gone), or a pipe that cannot be read.
        child.lines.Finish();
        close(child.output);
        child.output = -1;
    }
}

void ChildProcesses::Collect(Child& child) const {
    if (child.pid <= 0) {
        return;
    }
    int status = 0;
    pid_t result = 0;
    do {
        // WNOHANG makes waitpid return 0 at once while the child is still running.
        result = waitpid(static_cast<pid_t>(child.pid), &status, WNOHANG);
    } while (result == -1 && errno == EINTR);
    if (result == 0) {
        return;
    }
    // -1: not ours any more (already collected elsewhere), nothing to report.
    if (result > 0 && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
        engine::Log::Info(m_tag + ": " + ExitText(status));
    }
    // Once collected, the pid may be reused by the system, so it must not be waited for again.
    child.pid = -1;
}

}  // namespace services
