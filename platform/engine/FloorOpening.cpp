/*
 * Passes each size through Limited with kMinSize, plus a label naming the component, and stores
 * what comes back.
 */
#include "platform/engine/FloorOpening.h"

#include <string>

#include "platform/engine/ValueLimits.h"

namespace engine {

void FloorOpening::SetRadius(float radius) {
    m_radius = Limited("radius of floor opening '" + Name() + "'", radius, kMinSize);
}

void FloorOpening::SetDepth(float depth) {
    m_depth = Limited("depth of floor opening '" + Name() + "'", depth, kMinSize);
}

}  // namespace engine
