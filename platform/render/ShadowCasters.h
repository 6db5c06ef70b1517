#pragma once

#include <cstddef>
#include <vector>

#include "platform/render/Matrix4.h"
#include "platform/render/SceneFrame.h"

namespace render {

// The batches drawn into the shadow map: the solid ones. The shaft is the dark itself; it shades nothing.
bool CastsShadow(const MeshBatch& batch);

// What the shadow map of a frame is drawn from (the casters, the openings cut out of them and the light's
// view), kept from one frame to the next: a still scene keeps its shadow map instead of drawing it anew.
class ShadowCasters {
public:
    // Whether `frame` under `lightViewProjection` casts other shadows than the frame last asked about.
    bool Changed(const SceneFrame& frame, const Matrix4& lightViewProjection);

private:
    std::vector<std::byte> m_last;
    std::vector<std::byte> m_current;
};

}  // namespace render
