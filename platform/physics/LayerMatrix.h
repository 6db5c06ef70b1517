#pragma once

#include <array>
#include <cstdint>

namespace engine {

// Which layers' colliders meet, for layers 0 to 31. Symmetric; every pair meets until told otherwise.
// The game sets its matrix once, as a project setting, when it creates the physics world.
class LayerMatrix {
public:
    static constexpr int kLayerCount = 32;

    LayerMatrix();

    // A layer outside 0 to 31 is logged and nothing changes.
    void SetLayersCollide(int a, int b, bool collide);
    // False, with a logged error, for a layer outside 0 to 31.
    bool LayersCollide(int a, int b) const;
    // Bit i is set when `layer` collides with layer i; 0 for a layer outside 0 to 31.
    uint32_t CollisionMask(int layer) const;

    bool operator==(const LayerMatrix&) const = default;

private:
    std::array<uint32_t, kLayerCount> m_masks;
};

}  // namespace engine
