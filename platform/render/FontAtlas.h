#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Rect.h"

namespace render {

// The bold sans face the UI is drawn in (Debian's fonts-dejavu-core).
inline constexpr const char* kUiFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

struct GlyphQuad {
    engine::Rect rect;                     // in pixels, y up
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // atlas coordinates, v from the atlas's top row
};

class FontAtlas;

struct FontAtlasResult {
    std::unique_ptr<FontAtlas> atlas;
    std::string error;
};

// The Latin glyphs of one TrueType face rasterised once into a coverage bitmap; text of any size is
// laid out by scaling them.
class FontAtlas {
public:
    static FontAtlasResult Load(const std::filesystem::path& file);
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // One byte of coverage per pixel, rows from the top.
    const std::vector<uint8_t>& Coverage() const { return m_coverage; }

    // Distances from the baseline at `pixelSize`: up to the tallest glyph, down (positive) to the lowest.
    float Ascent(float pixelSize) const;
    float Descent(float pixelSize) const;
    float LineHeight(float pixelSize) const;
    float LineWidth(std::string_view utf8, float pixelSize) const;
    // Appends the glyphs of one line whose baseline starts at `origin`; characters without a glyph
    // are left out.
    void LayoutLine(std::string_view utf8, float pixelSize, engine::Vector2 origin,
                    std::vector<GlyphQuad>& glyphs) const;

private:
    struct Packed;
    FontAtlas();

    int m_width = 0;
    int m_height = 0;
    std::vector<uint8_t> m_coverage;
    std::unique_ptr<Packed> m_packed;
};

}  // namespace render
