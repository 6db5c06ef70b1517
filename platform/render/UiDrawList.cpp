/*
 * Turns canvas graphics and extra overlays into one vertex list and a list of draws over it. Build
 * starts both lists afresh, so AddRect and AddText for overlays have to come after it. Images,
 * labels and rectangles all end in AddQuad, which appends two triangles and either extends the
 * last draw or opens a new one. The order of calls is thus the order of painting.
 */
#include "platform/render/UiDrawList.h"

#include <string_view>

#include "platform/engine/Canvas.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TextLabel.h"
#include "platform/engine/UiImage.h"
#include "platform/render/FontAtlas.h"

namespace render {

namespace {

// Nothing shows below this alpha; such graphics (a clear touch surface) cost no triangles.
constexpr float kInvisibleAlpha = 0.002f;

// The share of the spare room left on the left of a line and below the whole text block.
struct TextPlacement {
    float horizontal;  // 0 left, 0.5 centre, 1 right
    float vertical;    // 0 bottom, 0.5 middle, 1 top
};

TextPlacement PlacementOf(engine::TextAlignment alignment) {
    switch (alignment) {
        case engine::TextAlignment::TopLeft:
            return {0.0f, 1.0f};
        case engine::TextAlignment::Top:
            return {0.5f, 1.0f};
        case engine::TextAlignment::TopRight:
            return {1.0f, 1.0f};
        case engine::TextAlignment::Left:
            return {0.0f, 0.5f};
        case engine::TextAlignment::Center:
            return {0.5f, 0.5f};
        case engine::TextAlignment::Right:
            return {1.0f, 0.5f};
        case engine::TextAlignment::BottomLeft:
            return {0.0f, 0.0f};
        case engine::TextAlignment::Bottom:
            return {0.5f, 0.0f};
        case engine::TextAlignment::BottomRight:
            return {1.0f, 0.0f};
    }
    return {0.5f, 0.5f};
}

// The pieces point into `text`, which must outlive them. There is at least one line, even for
// empty text, and a trailing newline adds an empty last one: "a\n" gives "a" and "".
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    for (size_t end = text.find('\n'); end != std::string_view::npos; end = text.find('\n', start)) {
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    lines.push_back(text.substr(start));
    return lines;
}

}  // namespace

void UiDrawList::Build(const engine::Scene& scene, const FontAtlas* font) {
    m_vertices.clear();
    m_draws.clear();
    engine::Canvas::ForEachDrawnGraphic(scene, [&](engine::UiGraphic& graphic) {
        if (const auto* image = dynamic_cast<const engine::UiImage*>(&graphic)) {
            AddImage(*image);
        } else if (const auto* label = dynamic_cast<const engine::TextLabel*>(&graphic); label && font) {
            AddLabel(*label, *font);
        }
    });
}

void UiDrawList::AddImage(const engine::UiImage& image) {
    const auto rect = image.RectInPixels();
    const engine::Color color = image.EffectiveColor();
    if (!rect || color.a < kInvisibleAlpha || image.FillAmount() <= 0.0f) {
        return;
    }
    engine::Rect filled = *rect;
    // The picture is cut off rather than squeezed: at a fill of 0.25, a 200 pixel wide image keeps
    // its left 50 pixels and u stops at 0.25 as well.
    filled.max.x = rect->min.x + rect->Size().x * image.FillAmount();
    const auto& sprite = image.GetSprite();
    AddQuad(sprite ? UiTexture::Sprite : UiTexture::White, sprite, filled, {0.0f, 0.0f},
            {image.FillAmount(), 1.0f}, color);
}

void UiDrawList::AddLabel(const engine::TextLabel& label, const FontAtlas& font) {
    const auto rect = label.RectInPixels();
    const engine::Color color = label.EffectiveColor();
    if (!rect || color.a < kInvisibleAlpha || label.Text().empty()) {
        return;
    }
    const engine::Canvas* canvas = label.Object().GetComponentInParent<engine::Canvas>();
    // The rectangle is already in pixels, but the font size is not: size 20 on a canvas with
    // factor 1.5 becomes 30 pixels.
    const float pixelSize = static_cast<float>(label.FontSize()) * (canvas ? canvas->ScaleFactor() : 1.0f);
    AddText(label.Text(), *rect, pixelSize, label.Alignment(), color, font);
}

void UiDrawList::AddRect(const engine::Rect& rect, engine::Color color) {
    AddQuad(UiTexture::White, nullptr, rect, {0.0f, 0.0f}, {1.0f, 1.0f}, color);
}

void UiDrawList::AddText(std::string_view text, const engine::Rect& rect, float pixelSize,
                         engine::TextAlignment alignment, engine::Color color, const FontAtlas& font) {
    const std::vector<std::string_view> lines = Lines(text);
    const float lineHeight = font.LineHeight(pixelSize);
    const float blockHeight =
        lineHeight * static_cast<float>(lines.size() - 1) + font.Ascent(pixelSize) + font.Descent(pixelSize);
    const TextPlacement placement = PlacementOf(alignment);
    // With ascent 16, descent 4 and line height 24, two lines are 24 + 16 + 4 = 44 high. Centred
    // in a rectangle from 0 to 100, their top is at 28 + 44 = 72 and the baselines at 56 and 32,
    // leaving 28 free at both ends. Text larger than the rectangle makes the spare room negative
    // and sticks out; nothing is clipped.
    const float blockTop = rect.min.y + (rect.Size().y - blockHeight) * placement.vertical + blockHeight;
    m_glyphs.clear();
    float baseline = blockTop - font.Ascent(pixelSize);
    for (const std::string_view line : lines) {
        const float width = font.LineWidth(line, pixelSize);
        const float left = rect.min.x + (rect.Size().x - width) * placement.horizontal;
        font.LayoutLine(line, pixelSize, {left, baseline}, m_glyphs);
        // y grows upwards, so the next line lies lower.
        baseline -= lineHeight;
    }
    for (const GlyphQuad& glyph : m_glyphs) {
        // The atlas is read from its top row: a glyph's bottom edge is its larger v.
        AddQuad(UiTexture::Font, nullptr, glyph.rect, {glyph.u0, glyph.v1}, {glyph.u1, glyph.v0}, color);
    }
}

void UiDrawList::AddQuad(UiTexture texture, const std::shared_ptr<const engine::Sprite>& sprite,
                         const engine::Rect& rect, engine::Vector2 uvMin, engine::Vector2 uvMax,
                         engine::Color color) {
    // Only the last draw may be extended. For an image, a label and the same image again this
    // makes three draws, since joining the first and third would paint the label out of turn.
    if (m_draws.empty() || m_draws.back().texture != texture || m_draws.back().sprite != sprite) {
        // The first vertex is the current size, so this must happen before the corners are added.
        m_draws.push_back({texture, sprite, m_vertices.size(), 0});
    }
    const auto corner = [&](float x, float y, float u, float v) {
        m_vertices.push_back({x, y, u, v, color.r, color.g, color.b, color.a});
    };
    // Two triangles sharing the diagonal from bottom-left to top-right. There are no indices, so
    // those two corners are stored twice, and the count below must match the six calls.
    corner(rect.min.x, rect.min.y, uvMin.x, uvMin.y);
    corner(rect.max.x, rect.min.y, uvMax.x, uvMin.y);
    corner(rect.max.x, rect.max.y, uvMax.x, uvMax.y);
    corner(rect.min.x, rect.min.y, uvMin.x, uvMin.y);
    corner(rect.max.x, rect.max.y, uvMax.x, uvMax.y);
    corner(rect.min.x, rect.max.y, uvMin.x, uvMax.y);
    m_draws.back().vertexCount += 6;
}

}  // namespace render
