#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/MeshRenderer.h"

namespace render {

struct MeshVertex {
    float position[3];
    float normal[3];
    float uv[2];
};

struct MeshGeometry {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
};

// The built-in meshes with the sizes MeshRenderer documents.
MeshGeometry BuildPrimitive(engine::PrimitiveMesh mesh);

// The inside of a floor opening's shaft: an open tube of radius 1 from y = 0 down to y = -1 with its
// normals facing in, closed by a disc at the bottom.
MeshGeometry BuildShaft();

}  // namespace render
