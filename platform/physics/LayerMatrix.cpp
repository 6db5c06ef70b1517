/*
 * Keeps one 32-bit mask per layer and writes each pair into both layers' masks, which keeps the
 * matrix symmetric. Layers are range-checked before they serve as an index or a shift count.
 */
#include "platform/physics/LayerMatrix.h"

#include <string>

#include "platform/engine/Log.h"

namespace engine {

namespace {
bool IsLayer(int layer) {
    return layer >= 0 && layer < LayerMatrix::kLayerCount;
}

bool CheckLayers(int a, int b, const char* operation) {
    if (IsLayer(a) && IsLayer(b)) {
        return true;
    }
    Log::Error(std::string("LayerMatrix::") + operation + ": layer " + std::to_string(IsLayer(a) ? b : a) +
               " is outside 0 to " + std::to_string(LayerMatrix::kLayerCount - 1));
    return false;
}
}  // namespace

LayerMatrix::LayerMatrix() {
    m_masks.fill(~uint32_t{0});
}

void LayerMatrix::SetLayersCollide(int a, int b, bool collide) {
    if (!CheckLayers(a, b, "SetLayersCollide")) {
        return;
    }
    // For layers 2 and 5, bit 5 changes in mask 2 and bit 2 in mask 5. If both are the same layer,
    // the two writes hit one bit.
    const uint32_t bitA = uint32_t{1} << a;
    const uint32_t bitB = uint32_t{1} << b;
    if (collide) {
        m_masks[a] |= bitB;
        m_masks[b] |= bitA;
    } else {
        m_masks[a] &= ~bitB;
        m_masks[b] &= ~bitA;
    }
}

bool LayerMatrix::LayersCollide(int a, int b) const {
    // One mask is enough to ask, given the symmetry.
    return CheckLayers(a, b, "LayersCollide") && (m_masks[a] & (uint32_t{1} << b)) != 0;
}

uint32_t LayerMatrix::CollisionMask(int layer) const {
    return IsLayer(layer) ? m_masks[layer] : 0;
}

}  // namespace engine
