#pragma once

#include <array>

#include "platform/render/SceneFrame.h"
#include "platform/render/gl/GlHandles.h"

namespace render {

// The built-in meshes and the shaft on the GPU, each with a vertex array that reads the per-instance
// model matrix, colour and parameters from one shared instance buffer.
class GlMeshLibrary {
public:
    GlMeshLibrary();

    // Uploads `instances` and draws them all with one call.
    void DrawInstanced(BatchMesh mesh, const std::vector<MeshInstance>& instances, DrawCounter& draws);

private:
    struct GpuMesh {
        GlVertexArray vertexArray;
        GlBuffer vertices;
        GlBuffer indices;
        GLsizei indexCount = 0;
    };

    GlBuffer m_instances;
    std::array<GpuMesh, kBatchMeshCount> m_meshes;
};

}  // namespace render
