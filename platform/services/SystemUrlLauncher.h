#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/ChildProcess.h"
#include "platform/services/UrlLauncher.h"

namespace services {

// Opens addresses with the desktop's URL opener, started directly with the address as its only
// argument (never through a shell). The start function can be replaced to see the exact arguments.
class SystemUrlLauncher final : public UrlLauncher {
public:
    static constexpr std::string_view kDefaultProgram = "xdg-open";
    using StartFunction = std::function<SpawnResult(const std::vector<std::string>& argv)>;

    explicit SystemUrlLauncher(std::string program = std::string(kDefaultProgram),
                               StartFunction start = SpawnProcess);

    LaunchResult Launch(const std::string& url) override;

private:
    std::string m_program;
    StartFunction m_start;
    ChildReaper m_children;
};

}  // namespace services
