#pragma once

#include <sys/types.h>
#include <memory>
#include <optional>
#include <string>

namespace render {

class VirtualDisplay;

struct VirtualDisplayResult {
    std::unique_ptr<VirtualDisplay> display;
    // Why Xvfb could not start, when `display` is null.
    std::string error;
};

// An X server without a screen (Xvfb) on a free display number, for windows where no display is
// attached; Mesa draws into it in software. While it runs DISPLAY names it; the server stops and
// DISPLAY is restored when this goes away.
class VirtualDisplay {
public:
    static VirtualDisplayResult Start();

    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // ":N"
    const std::string& Name() const { return m_name; }

private:
    VirtualDisplay(pid_t server, std::string name);

    pid_t m_server;
    std::string m_name;
    std::optional<std::string> m_previousDisplay;
};

}  // namespace render
