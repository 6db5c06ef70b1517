#pragma once

#include <memory>
#include <string>

#include "platform/render/FontAtlas.h"
#include "platform/render/UiDrawList.h"
#include "platform/render/gl/GlHandles.h"

namespace engine {
class Scene;
}  // namespace engine

namespace render {

class GlTextureCache;

// The canvases over the scene, then the ads the networks have on the screen, in screen pixels: one draw
// per run of pieces sharing a texture.
// Without the font, labels are left out and the reason is kept for the log.
class GlUiPass {
public:
    static std::unique_ptr<GlUiPass> Create(std::string& error);

    void Draw(const engine::Scene& scene, float screenWidth, float screenHeight, GlTextureCache& textures,
              DrawCounter& draws);
    const std::string& FontError() const { return m_fontError; }

private:
    explicit GlUiPass(GlProgram program);

    GlProgram m_program;
    GlVertexArray m_vertexArray;
    GlBuffer m_vertices;
    std::unique_ptr<FontAtlas> m_font;
    std::string m_fontError;
    GlTexture m_fontTexture;
    UiDrawList m_list;
};

}  // namespace render
