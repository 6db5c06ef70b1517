#pragma once

#include "platform/engine/Math.h"

namespace KaloGame {

class VectorExtension {
public:
    // The component-wise product, e.g. to scale an effect by a root's local scale.
    static constexpr engine::Vector3 Multiply(engine::Vector3 a, engine::Vector3 b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
};

}  // namespace KaloGame
