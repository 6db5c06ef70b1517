/*
 * Builds each batch mesh once, as static vertex and index buffers, and later draws many copies of
 * one per call. A mesh's vertex array records its own buffers and also the layout of the instance
 * buffer that all meshes share, so a draw only refills that buffer and binds the array. The
 * attribute slots must match the layout locations in the mesh vertex shader.
 */
#include "platform/render/gl/GlMeshLibrary.h"

#include <cstddef>

#include "platform/render/MeshGeometry.h"

namespace render {

namespace {

// Attribute slots shared with the mesh shader.
constexpr GLuint kPositionSlot = 0;
constexpr GLuint kNormalSlot = 1;
constexpr GLuint kUvSlot = 2;
constexpr GLuint kModelSlot = 3;  // four columns: 3 to 6
constexpr GLuint kColorSlot = 7;
constexpr GLuint kParamsSlot = 8;

// GL takes a byte offset into the bound buffer through a pointer parameter.
const void* Offset(size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

MeshGeometry GeometryOf(BatchMesh mesh) {
    // Apart from Shaft, a BatchMesh is cast straight to PrimitiveMesh, so the two enums must
    // number their meshes alike.
    return mesh == BatchMesh::Shaft ? BuildShaft() : BuildPrimitive(static_cast<engine::PrimitiveMesh>(mesh));
}

}  // namespace

GlMeshLibrary::GlMeshLibrary() : m_instances(MakeBuffer()) {
    for (size_t i = 0; i < kBatchMeshCount; ++i) {
        const MeshGeometry geometry = GeometryOf(static_cast<BatchMesh>(i));
        GpuMesh& mesh = m_meshes[i];
        mesh.vertexArray = MakeVertexArray();
        mesh.vertices = MakeBuffer();
        mesh.indices = MakeBuffer();
        mesh.indexCount = static_cast<GLsizei>(geometry.indices.size());
        // Bound before the rest: the index buffer binding and the attribute pointers set below are
        // stored in this vertex array.
        glBindVertexArray(mesh.vertexArray.Get());
        glBindBuffer(GL_ARRAY_BUFFER, mesh.vertices.Get());
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(geometry.vertices.size() * sizeof(MeshVertex)),
                     geometry.vertices.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indices.Get());
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(geometry.indices.size() * sizeof(uint32_t)),
                     geometry.indices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(kPositionSlot);
        glVertexAttribPointer(kPositionSlot, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              Offset(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(kNormalSlot);
        glVertexAttribPointer(kNormalSlot, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              Offset(offsetof(MeshVertex, normal)));
        glEnableVertexAttribArray(kUvSlot);
        glVertexAttribPointer(kUvSlot, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              Offset(offsetof(MeshVertex, uv)));

        // An attribute pointer keeps the buffer bound when it is set, so from here on the
        // attributes read m_instances, although it has no storage yet.
        glBindBuffer(GL_ARRAY_BUFFER, m_instances.Get());
        for (GLuint column = 0; column < 4; ++column) {
            glEnableVertexAttribArray(kModelSlot + column);
            // A mat4 attribute fills four slots of one vec4 each: column 2 goes to slot 5 and
            // starts 32 bytes into model.
            glVertexAttribPointer(kModelSlot + column, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                                  Offset(offsetof(MeshInstance, model) + column * 4 * sizeof(float)));
            // Divisor 1 steps the attribute once per instance instead of once per vertex.
            glVertexAttribDivisor(kModelSlot + column, 1);
        }
        glEnableVertexAttribArray(kColorSlot);
        glVertexAttribPointer(kColorSlot, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                              Offset(offsetof(MeshInstance, color)));
        glVertexAttribDivisor(kColorSlot, 1);
        glEnableVertexAttribArray(kParamsSlot);
        glVertexAttribPointer(kParamsSlot, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                              Offset(offsetof(MeshInstance, params)));
        glVertexAttribDivisor(kParamsSlot, 1);
    }
    // Unbound, so that a later index buffer binding cannot change the last mesh's array.
    glBindVertexArray(0);
}

void GlMeshLibrary::DrawInstanced(BatchMesh mesh, const std::vector<MeshInstance>& instances,
                                  DrawCounter& draws) {
    if (instances.empty()) {
        return;
    }
    const GpuMesh& gpu = m_meshes[static_cast<size_t>(mesh)];
    // The buffer keeps its name when refilled, so the pointers recorded in the vertex arrays stay
    // valid.
    glBindBuffer(GL_ARRAY_BUFFER, m_instances.Get());
    // A fresh store each time: the driver need not wait for the previous batch's draw.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(MeshInstance)),
                 instances.data(), GL_STREAM_DRAW);
    glBindVertexArray(gpu.vertexArray.Get());
    glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(instances.size()));
    ++draws.calls;
    glBindVertexArray(0);
}

}  // namespace render
