#pragma once

#include <string>
#include <vector>

namespace services {

struct SpawnResult {
    int pid = -1;
    // Empty when the program started.
    std::string error;
};

// Starts argv[0], looked up on PATH, with exactly these arguments: no shell sits in between, so no
// text in them is ever read as a command. Standard input comes from /dev/null. Does not wait.
SpawnResult SpawnProcess(const std::vector<std::string>& argv);

// Collects the exit status of started children once they finish, so none lingers as a zombie.
// Never blocks: a child still running when the reaper goes is left to the system.
class ChildReaper {
public:
    ChildReaper() = default;
    ~ChildReaper() { ReapFinished(); }
    ChildReaper(const ChildReaper&) = delete;
    ChildReaper& operator=(const ChildReaper&) = delete;

    void Add(int pid);
    void ReapFinished();
    size_t Running() const { return m_pids.size(); }

private:
    std::vector<int> m_pids;
};

}  // namespace services
