#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/engine/Assets.h"
#include "platform/engine/Math.h"
#include "platform/engine/Rect.h"
#include "platform/engine/TextLabel.h"

namespace engine {
class Scene;
class UiImage;
}  // namespace engine

namespace render {

class FontAtlas;
struct GlyphQuad;

struct UiVertex {
    float x, y;  // screen pixels from the bottom-left
    float u, v;
    float r, g, b, a;
};

enum class UiTexture { White, Font, Sprite };

// A run of triangles drawn with one texture.
struct UiDraw {
    UiTexture texture = UiTexture::White;
    std::shared_ptr<const engine::Sprite> sprite;
    size_t firstVertex = 0;
    size_t vertexCount = 0;
};

// The canvases' images and labels as textured triangles, back to front; consecutive pieces with the
// same texture share a draw. Sprites are sampled with v = 0 at their bottom row, the font atlas with
// v = 0 at its top row.
class UiDrawList {
public:
    // Without a font, labels are left out.
    void Build(const engine::Scene& scene, const FontAtlas* font);

    // Drawn over what is in the list already, in screen pixels: what the platform itself puts on the
    // screen (the ads).
    void AddRect(const engine::Rect& rect, engine::Color color);
    void AddText(std::string_view text, const engine::Rect& rect, float pixelSize,
                 engine::TextAlignment alignment, engine::Color color, const FontAtlas& font);

    const std::vector<UiVertex>& Vertices() const { return m_vertices; }
    const std::vector<UiDraw>& Draws() const { return m_draws; }

private:
    void AddImage(const engine::UiImage& image);
    void AddLabel(const engine::TextLabel& label, const FontAtlas& font);
    void AddQuad(UiTexture texture, const std::shared_ptr<const engine::Sprite>& sprite,
                 const engine::Rect& rect, engine::Vector2 uvMin, engine::Vector2 uvMax, engine::Color color);

    std::vector<UiVertex> m_vertices;
    std::vector<UiDraw> m_draws;
    std::vector<GlyphQuad> m_glyphs;
};

}  // namespace render
