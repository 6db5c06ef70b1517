#pragma once

#include <memory>
#include <string>

#include "platform/render/SceneFrame.h"
#include "platform/render/gl/GlHandles.h"
#include "platform/render/gl/GlMeshPass.h"

namespace render {

// The live particles of every effect as soft round quads facing the camera, in one instanced draw.
class GlParticlePass {
public:
    static std::unique_ptr<GlParticlePass> Create(std::string& error);

    void Draw(const SceneFrame& frame, const ViewSetup& view, DrawCounter& draws);

private:
    explicit GlParticlePass(GlProgram program);

    GlProgram m_program;
    GlVertexArray m_vertexArray;
    GlBuffer m_corners;
    GlBuffer m_instances;
};

}  // namespace render
