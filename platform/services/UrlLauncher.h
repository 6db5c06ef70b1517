#pragma once

#include <string>

namespace services {

struct LaunchResult {
    // Empty when the address was handed over.
    std::string error;

    bool Ok() const { return error.empty(); }
};

// What actually shows a web address to the player. The UrlOpener checks the address before it gets
// here; without a launcher (tests, headless runs) the opener only records.
class UrlLauncher {
public:
    virtual ~UrlLauncher() = default;
    virtual LaunchResult Launch(const std::string& url) = 0;
};

}  // namespace services
