#include "platform/render/VirtualDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

namespace render {

namespace {

// Large enough for the tallest phone window and the display margin.
constexpr const char* kScreenGeometry = "1280x1100x24";
// Xvfb reports its display number within a second or two; a server that says nothing is stuck.
constexpr int kStartTimeoutMs = 10000;
constexpr int kExitCannotRun = 127;

void StopServer(pid_t server) {
    kill(server, SIGTERM);
    int status = 0;
    while (waitpid(server, &status, 0) < 0 && errno == EINTR) {
    }
}

// Reads the display number Xvfb writes to the pipe, up to its newline.
std::string ReadDisplayNumber(int fd) {
    std::string number;
    pollfd waiting{fd, POLLIN, 0};
    while (poll(&waiting, 1, kStartTimeoutMs) > 0) {
        char c = 0;
        if (read(fd, &c, 1) != 1 || c == '\n') {
            break;
        }
        number += c;
    }
    return number;
}

}  // namespace

VirtualDisplayResult VirtualDisplay::Start() {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        return {nullptr, std::string("cannot start Xvfb: ") + std::strerror(errno)};
    }
    const pid_t server = fork();
    if (server < 0) {
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        return {nullptr, std::string("cannot start Xvfb: ") + std::strerror(errno)};
    }
    if (server == 0) {
        close(pipeEnds[0]);
        const std::string fd = std::to_string(pipeEnds[1]);
        // The server's own chatter would mix with the game's log on stderr.
        const int quiet = open("/dev/null", O_WRONLY);
        if (quiet >= 0) {
            dup2(quiet, STDERR_FILENO);
            dup2(quiet, STDOUT_FILENO);
        }
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", kScreenGeometry, "-nolisten", "tcp",
               "-noreset", static_cast<char*>(nullptr));
        _exit(kExitCannotRun);
    }
    close(pipeEnds[1]);
    const std::string number = ReadDisplayNumber(pipeEnds[0]);
    close(pipeEnds[0]);
    if (number.empty()) {
        StopServer(server);
        return {nullptr, "cannot start Xvfb (the xvfb package provides it): it named no display"};
    }
    return {std::unique_ptr<VirtualDisplay>(new VirtualDisplay(server, ":" + number)), {}};
}

VirtualDisplay::VirtualDisplay(pid_t server, std::string name) : m_server(server), m_name(std::move(name)) {
    if (const char* previous = std::getenv("DISPLAY")) {
        m_previousDisplay = previous;
    }
    setenv("DISPLAY", m_name.c_str(), 1);
}

VirtualDisplay::~VirtualDisplay() {
    if (m_previousDisplay) {
        setenv("DISPLAY", m_previousDisplay->c_str(), 1);
    } else {
        unsetenv("DISPLAY");
    }
    StopServer(m_server);
}

}  // namespace render
