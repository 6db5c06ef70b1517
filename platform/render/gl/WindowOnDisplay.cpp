/*
 * Opens the window on the desktop's display or on a virtual display started for it, as the choice
 * asks. The virtual display has to be running before the second Create, and it is handed to the
 * caller together with the window.
 */
#include "platform/render/gl/WindowOnDisplay.h"

namespace render {

WindowOnDisplay OpenWindowOnDisplay(const engine::DeviceProfile& device, std::string_view title,
                                    DisplayChoice choice) {
    WindowOnDisplay opened;
    // Stays empty for VirtualOnly; otherwise it puts the desktop's failure in front of a later
    // one, so the caller reads both reasons.
    std::string desktopError;
    if (choice == DisplayChoice::DesktopThenVirtual) {
        GlWindowResult desktop = GlWindowBackend::Create(device, title);
        if (desktop.backend) {
            opened.window = std::move(desktop.backend);
            return opened;
        }
        desktopError = "no display (" + desktop.error + ") and ";
    }
    VirtualDisplayResult started = VirtualDisplay::Start();
    if (!started.display) {
        opened.error = desktopError + "no virtual display (" + started.error + ")";
        return opened;
    }
    GlWindowResult onVirtual = GlWindowBackend::Create(device, title);
    if (!onVirtual.backend) {
        opened.error = desktopError + "no window on the virtual display " + started.display->Name() + " (" +
                       onVirtual.error + ")";
        return opened;
    }
    opened.display = std::move(started.display);
    opened.window = std::move(onVirtual.backend);
    return opened;
}

}  // namespace render
