#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/services/ChildOutputLines.h"

namespace services {

struct SpawnResult {
    int pid = -1;
    // The non-blocking read end of the pipe that carries the child's standard output and error; -1
    // when there is none. Whoever receives it closes it.
    int output = -1;
    // Empty when the program started.
    std::string error;
};

// Starts argv[0], looked up on PATH, with exactly these arguments: no shell sits in between, so no
// text in them is ever read as a command. The child is detached from the game: a session of its own
// (the game's terminal signals never reach it), standard input from /dev/null, standard output and
// error into the returned pipe instead of the game's terminal. Does not wait.
SpawnResult SpawnProcess(const std::vector<std::string>& argv);

// Started children, followed from the game's main thread without ever blocking it: what they write
// goes to the game log under `tag`, and their exit status is collected once they end, so none lingers
// as a zombie. A child still running when this goes is left to the system.
class ChildProcesses {
public:
    explicit ChildProcesses(std::string tag);
    ~ChildProcesses();
    ChildProcesses(const ChildProcesses&) = delete;
    ChildProcesses& operator=(const ChildProcesses&) = delete;

    // Takes over the child and its pipe; a start that failed is ignored.
    void Add(const SpawnResult& started);
    // Logs what the children have written since, collects those that ended.
    void Poll();
    // Started and not yet collected.
    size_t Running() const;

private:
    struct Child {
        int pid;
        int output;
        ChildOutputLines lines;
    };

    void ReadOutput(Child& child) const;
    void Collect(Child& child) const;

    std::string m_tag;
    std::vector<Child> m_children;
};

}  // namespace services
