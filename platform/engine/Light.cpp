/*
 * Passes each new intensity or range through Limited, with a label naming the light, and stores
 * what comes back.
 */
#include "platform/engine/Light.h"

#include <string>

#include "platform/engine/ValueLimits.h"

namespace engine {

void Light::SetIntensity(float intensity) {
    m_intensity = Limited("intensity of light '" + Name() + "'", intensity, 0.0f);
}

void Light::SetRange(float range) {
    m_range = Limited("range of light '" + Name() + "'", range, kMinRange);
}

}  // namespace engine
