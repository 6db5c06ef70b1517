#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/ChildProcess.h"
#include "platform/services/UrlLauncher.h"

namespace services {

class FrameHook;

// Opens addresses with the desktop's URL opener, started directly with the address as its only
// argument (never through a shell) and detached from the game: its output goes to the game log under
// the program's name, and it is collected when it ends, watched at the start of every frame of the
// engine current at the first launch. The start function can be replaced to see the exact arguments.
class SystemUrlLauncher final : public UrlLauncher {
public:
    static constexpr std::string_view kDefaultProgram = "xdg-open";
    using StartFunction = std::function<SpawnResult(const std::vector<std::string>& argv)>;

    explicit SystemUrlLauncher(std::string program = std::string(kDefaultProgram),
                               StartFunction start = SpawnProcess);
    ~SystemUrlLauncher() override;

    LaunchResult Launch(const std::string& url) override;
    // Openers started and not yet collected.
    size_t Running() const { return m_children.Running(); }

private:
    std::string m_program;
    StartFunction m_start;
    ChildProcesses m_children;
    // Declared after the children it polls, so that it goes first.
    std::unique_ptr<FrameHook> m_hook;
};

}  // namespace services
