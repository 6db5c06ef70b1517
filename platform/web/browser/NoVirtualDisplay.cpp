#include "platform/render/VirtualDisplay.h"

namespace render {

// A page has its canvas and no X server to start.
VirtualDisplayResult VirtualDisplay::Start() {
    return {nullptr, "there is no virtual display on the web"};
}

VirtualDisplay::~VirtualDisplay() = default;

}  // namespace render
