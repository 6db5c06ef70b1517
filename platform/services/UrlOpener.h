#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/services/RecentRecords.h"
#include "platform/services/UrlLauncher.h"

namespace services {

// Plain web addresses only: "http://" or "https://" (scheme in any letter case), then a host, with no
// white space or control characters, at most UrlOpener::kMaxUrlLength bytes.
bool IsOpenableUrl(std::string_view url);

// Stand-in for the phone's open-URL operation. Every address is checked first; accepted ones are
// recorded and handed to the launcher, if one is set (the windowed app sets the system's opener).
class UrlOpener {
public:
    static constexpr size_t kMaxUrlLength = 2048;

    // True when the address was accepted and, with a launcher, handed over. Refusals and launch
    // failures are logged.
    bool Open(std::string_view url);

    // Null records only.
    void SetLauncher(std::unique_ptr<UrlLauncher> launcher) { m_launcher = std::move(launcher); }
    const RecentRecords<std::string>& Opened() const { return m_opened; }

private:
    std::unique_ptr<UrlLauncher> m_launcher;
    RecentRecords<std::string> m_opened;
};

}  // namespace services
