#pragma once

#include <cmath>

#include "platform/engine/Math.h"

namespace engine {

// A fraction set from game values (fill amounts, alphas, blend factors): clamped to 0..1, with
// not-a-number, as from a progress of 0/0, counting as 0.
inline float ClampFraction(float value) {
    return std::isnan(value) ? 0.0f : Clamp01(value);
}

}  // namespace engine
