#pragma once

#include "platform/engine/Component.h"

namespace engine {

// Marks an opening in the floor: a disc of `Radius` around the object's position, in the x-z plane,
// with a dark shaft `Depth` deep below it. Mesh renderers that are cut by openings leave the disc out,
// so what drops through can be seen falling in. What the renderer reads; it changes nothing by itself.
class FloorOpening final : public Component {
public:
    static constexpr float kDefaultRadius = 1.0f;
    static constexpr float kDefaultDepth = 3.0f;
    static constexpr float kMinSize = 0.01f;

    float Radius() const { return m_radius; }
    void SetRadius(float radius);
    float Depth() const { return m_depth; }
    void SetDepth(float depth);

private:
    float m_radius = kDefaultRadius;
    float m_depth = kDefaultDepth;
};

}  // namespace engine
