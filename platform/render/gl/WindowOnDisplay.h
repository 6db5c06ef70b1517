#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Screen.h"
#include "platform/render/VirtualDisplay.h"
#include "platform/render/gl/GlWindowBackend.h"

namespace render {

enum class DisplayChoice {
    // The desktop's display, else a virtual one started for the window.
    DesktopThenVirtual,
    // Always a virtual display of its own, so that what is drawn does not depend on the desktop.
    VirtualOnly,
};

// A window and, when it is on one, the virtual display under it; the display must outlive the window.
struct WindowOnDisplay {
    std::unique_ptr<VirtualDisplay> display;
    std::unique_ptr<GlWindowBackend> window;
    // Why no window opened, when `window` is null.
    std::string error;
};

WindowOnDisplay OpenWindowOnDisplay(const engine::DeviceProfile& device, std::string_view title,
                                    DisplayChoice choice);

}  // namespace render
