#include "platform/services/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace services {

namespace {

// The posix_spawn attribute and file-action objects, released on every path.
struct SpawnSetup {
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    int error = 0;

    SpawnSetup() {
        posix_spawn_file_actions_init(&actions);
        posix_spawnattr_init(&attributes);
        sigset_t none;
        sigemptyset(&none);
        error = posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        if (error == 0) {
            error = posix_spawnattr_setsigmask(&attributes, &none);
        }
        if (error == 0) {
            error = posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
        }
    }
    ~SpawnSetup() {
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;
};

}  // namespace

SpawnResult SpawnProcess(const std::vector<std::string>& argv) {
    if (argv.empty() || argv.front().empty()) {
        return {-1, "no program to start"};
    }
    std::vector<char*> arguments;
    arguments.reserve(argv.size() + 1);
    for (const std::string& argument : argv) {
        arguments.push_back(const_cast<char*>(argument.c_str()));
    }
    arguments.push_back(nullptr);

    SpawnSetup setup;
    int error = setup.error;
    pid_t pid = -1;
    if (error == 0) {
        error = posix_spawnp(&pid, arguments.front(), &setup.actions, &setup.attributes, arguments.data(),
                             environ);
    }
    if (error != 0) {
        return {-1, "cannot start " + argv.front() + ": " + std::strerror(error)};
    }
    return {static_cast<int>(pid), ""};
}

void ChildReaper::Add(int pid) {
    if (pid > 0) {
        m_pids.push_back(pid);
    }
}

void ChildReaper::ReapFinished() {
    std::erase_if(m_pids, [](int pid) {
        int status = 0;
        pid_t result = 0;
        do {
            result = waitpid(static_cast<pid_t>(pid), &status, WNOHANG);
        } while (result == -1 && errno == EINTR);
        // 0: still running; the pid: collected; -1: not ours any more (already collected elsewhere).
        return result != 0;
    });
}

}  // namespace services
