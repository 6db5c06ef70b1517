/*
 * Bakes a font's glyphs once at a fixed height into a coverage bitmap, then measures and lays out
 * text of any size from that bake. Load reads the file, packs the glyphs and stores the vertical
 * metrics, and hands over an atlas only when these steps succeed, else an error text. LineWidth
 * and LayoutLine decode and filter characters with the same two helpers, so what is measured
 * matches what is laid out. Every result is a baked number times pixelSize / kBakedPixelHeight,
 * and nothing changes after loading.
 */
#include "platform/render/FontAtlas.h"

#include <stb_truetype.h>

#include <fstream>
#include <iterator>

namespace render {

namespace {

constexpr float kBakedPixelHeight = 48.0f;
constexpr int kAtlasWidth = 2048;
constexpr int kAtlasHeight = 1024;
constexpr int kFirstCodepoint = 32;
// The end is exclusive: 0x180 - 32 = 352 glyphs, code points 0x20 to 0x17F.
constexpr int kCodepointCount = 0x180 - kFirstCodepoint;  // Basic Latin to Latin Extended-A
constexpr int kGlyphPadding = 2;
// Larger than any Unicode code point, so InAtlas rejects it without a special case.
constexpr uint32_t kNoCodepoint = 0xFFFFFFFFu;

// The next code point of `text` from `at`, which moves past it; malformed bytes count as none.
uint32_t NextCodepoint(std::string_view text, size_t& at) {
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
    // `at` must be inside the text, which the callers' loops ensure. At least this one byte is
    // consumed on every path, so those loops always end.
    const uint8_t lead = byte(at++);
    int extra = 0;
    uint32_t codepoint = 0;
    // The top bits of the first byte tell how many continuation bytes follow, and each of those
    // adds six bits: C3 A9 gives (3 << 6) | 0x29 = 0xE9.
    if (lead < 0x80) {
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        codepoint = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        codepoint = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        codepoint = lead & 0x07;
    } else {
        return kNoCodepoint;
    }
    for (int i = 0; i < extra; ++i) {
        // The offending byte is not consumed, so it starts the next character: C3 followed by 'A'
        // gives one malformed code and then the 'A'.
        if (at >= text.size() || (byte(at) & 0xC0) != 0x80) {
            return kNoCodepoint;
        }
        codepoint = (codepoint << 6) | (byte(at++) & 0x3F);
    }
    return codepoint;
}

bool InAtlas(uint32_t codepoint) {
    return codepoint >= kFirstCodepoint &&
           codepoint < static_cast<uint32_t>(kFirstCodepoint + kCodepointCount);
}

}  // namespace

// The metrics are in pixels at the baked height, with descent stored as a positive distance.
struct FontAtlas::Packed {
    stbtt_packedchar chars[kCodepointCount];
    float ascent = 0;
    float descent = 0;
    float lineGap = 0;
};

FontAtlas::FontAtlas() : m_packed(std::make_unique<Packed>()) {}
// Defined here, where Packed is complete, because unique_ptr needs the full type to delete it.
FontAtlas::~FontAtlas() = default;

FontAtlasResult FontAtlas::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return {nullptr,
                "cannot read the font " + file.string() + " (the fonts-dejavu-core package provides it)"};
    }
    const std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    stbtt_fontinfo info;
    // Emptiness is tested first because the calls after it read the font's leading bytes. `info`
    // keeps pointing into `data`, which therefore has to live until the metrics are read.
    if (data.empty() ||
        stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0)) == 0) {
        return {nullptr, "the font " + file.string() + " is not a TrueType font"};
    }
    // The constructor is private, so make_unique could not call it.
    std::unique_ptr<FontAtlas> atlas(new FontAtlas());
    atlas->m_width = kAtlasWidth;
    atlas->m_height = kAtlasHeight;
    atlas->m_coverage.assign(static_cast<size_t>(kAtlasWidth) * kAtlasHeight, 0);
    stbtt_pack_context context;
    if (stbtt_PackBegin(&context, atlas->m_coverage.data(), kAtlasWidth, kAtlasHeight, 0, kGlyphPadding,
                        nullptr) == 0) {
        return {nullptr, "cannot lay out the glyphs of " + file.string()};
    }
    // Glyphs are baked at twice the horizontal resolution, for smoother placement at fractions of
    // a pixel. It has to be set before the range is packed.
    stbtt_PackSetOversampling(&context, 2, 1);
    const int packed = stbtt_PackFontRange(&context, data.data(), 0, kBakedPixelHeight, kFirstCodepoint,
                                           kCodepointCount, atlas->m_packed->chars);
    // Ended before the result is examined, so the packer's working memory is released on failure
    // too.
    stbtt_PackEnd(&context);
    if (packed == 0) {
        return {nullptr, "the glyphs of " + file.string() + " do not fit the atlas"};
    }
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    const float scale = stbtt_ScaleForPixelHeight(&info, kBakedPixelHeight);
    atlas->m_packed->ascent = static_cast<float>(ascent) * scale;
    // Fonts give descent as a negative number below the baseline; negating it lets LineHeight
    // simply add the parts.
    atlas->m_packed->descent = static_cast<float>(-descent) * scale;
    atlas->m_packed->lineGap = static_cast<float>(lineGap) * scale;
    return {std::move(atlas), {}};
}

float FontAtlas::Ascent(float pixelSize) const {
    return m_packed->ascent * pixelSize / kBakedPixelHeight;
}

float FontAtlas::Descent(float pixelSize) const {
    return m_packed->descent * pixelSize / kBakedPixelHeight;
}

float FontAtlas::LineHeight(float pixelSize) const {
    return (m_packed->ascent + m_packed->descent + m_packed->lineGap) * pixelSize / kBakedPixelHeight;
}

float FontAtlas::LineWidth(std::string_view utf8, float pixelSize) const {
    float width = 0.0f;
    for (size_t at = 0; at < utf8.size();) {
        const uint32_t codepoint = NextCodepoint(utf8, at);
        if (InAtlas(codepoint)) {
            // Only advances are summed, without kerning, just as the pen moves in LayoutLine.
            // Characters outside the atlas take no width.
            width += m_packed->chars[codepoint - kFirstCodepoint].xadvance;
        }
    }
    return width * pixelSize / kBakedPixelHeight;
}

void FontAtlas::LayoutLine(std::string_view utf8, float pixelSize, engine::Vector2 origin,
                           std::vector<GlyphQuad>& glyphs) const {
    const float scale = pixelSize / kBakedPixelHeight;
    float penX = 0.0f;
    float penY = 0.0f;
    for (size_t at = 0; at < utf8.size();) {
        const uint32_t codepoint = NextCodepoint(utf8, at);
        if (!InAtlas(codepoint)) {
            continue;
        }
        stbtt_aligned_quad quad;
        // The pen stays in baked pixels and only the resulting quad is scaled. This call also
        // moves penX on, so a space takes its room although no quad is added for it. The final 0
        // turns off rounding to whole pixels, which would be wrong before scaling.
        stbtt_GetPackedQuad(m_packed->chars, m_width, m_height, static_cast<int>(codepoint) - kFirstCodepoint,
                            &penX, &penY, &quad, 0);
        if (quad.x1 <= quad.x0) {
            continue;  // a space
        }
        // The packer's y grows downwards from the baseline.
        glyphs.push_back({{{origin.x + quad.x0 * scale, origin.y - quad.y1 * scale},
                           {origin.x + quad.x1 * scale, origin.y - quad.y0 * scale}},
                          quad.s0,
                          quad.t0,
                          quad.s1,
                          quad.t1});
    }
}

}  // namespace render
