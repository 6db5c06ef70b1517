#pragma once

#include <memory>
#include <string>

#include "platform/render/Matrix4.h"
#include "platform/render/SceneFrame.h"
#include "platform/render/gl/GlHandles.h"
#include "platform/render/gl/GlMeshLibrary.h"

namespace render {

class GlTextureCache;

struct ViewSetup {
    Matrix4 viewProjection;
    CameraView camera;
    float aspect = 1.0f;
};

// The scene's meshes and sprites: a shadow map from the directional light, then the lit batches,
// solid ones first, then the blended ones over them. Every batch is one instanced draw per pass.
class GlMeshPass {
public:
    static std::unique_ptr<GlMeshPass> Create(std::string& error);

    void Draw(const SceneFrame& frame, const ViewSetup& view, GlTextureCache& textures, DrawCounter& draws);

private:
    GlMeshPass(GlProgram lit, GlProgram shadow);
    void DrawShadows(const SceneFrame& frame, const Matrix4& lightViewProjection, GlTextureCache& textures,
                     DrawCounter& draws);
    void SetOpenings(GLuint program, const SceneFrame& frame);

    GlProgram m_lit;
    GlProgram m_shadow;
    GlMeshLibrary m_meshes;
    GlTexture m_shadowDepth;
    GlFramebuffer m_shadowTarget;
};

}  // namespace render
