#pragma once

#include <array>
#include <memory>
#include <string>

#include "platform/render/Matrix4.h"
#include "platform/render/SceneFrame.h"
#include "platform/render/ShadowCasters.h"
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
// solid ones first, then the blended ones over them. Every batch is one instanced draw per pass, with
// the lightest build of the shader that draws it the same and only the faces toward the eye (or the
// light) of the closed meshes. The shadow map is drawn again only when what casts it has changed.
class GlMeshPass {
public:
    static std::unique_ptr<GlMeshPass> Create(std::string& error);

    void Draw(const SceneFrame& frame, const ViewSetup& view, GlTextureCache& textures, DrawCounter& draws);

private:
    // A pass's builds of the mesh shader, by MeshShader.
    using Programs = std::array<GlProgram, 3>;

    GlMeshPass(Programs lit, Programs shadow);
    void DrawShadows(const SceneFrame& frame, const Matrix4& lightViewProjection, GlTextureCache& textures,
                     DrawCounter& draws);
    void DrawBatch(const Programs& programs, const MeshBatch& batch, GlTextureCache& textures,
                   DrawCounter& draws);

    Programs m_lit;
    Programs m_shadow;
    GlMeshLibrary m_meshes;
    GlTexture m_shadowDepth;
    GlFramebuffer m_shadowTarget;
    ShadowCasters m_casters;
};

}  // namespace render
