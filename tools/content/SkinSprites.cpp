/*
 * Paints the round skin badges pixel by pixel and packs images into PNG bytes held in memory.
 * PaintSkinSprite maps each pixel to a radius and an angle, asks Pattern how to mix the badge's
 * two colours there, and fades the rim through alpha. EncodePng then takes the finished pixels as
 * they are, four bytes each with no padding between rows.
 */
#include "tools/content/SkinSprites.h"

#include <stb_image_write.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace content {

namespace {

struct Rgb {
    float r, g, b;
};

// Two colours per badge: the pattern and its ground.
constexpr std::array<std::array<Rgb, 2>, 4> kBadgeColours = {{
    {{{0.30f, 0.85f, 1.00f}, {0.10f, 0.20f, 0.45f}}},
    {{{1.00f, 0.85f, 0.20f}, {0.55f, 0.35f, 0.05f}}},
    {{{0.85f, 0.45f, 1.00f}, {0.25f, 0.08f, 0.40f}}},
    {{{0.55f, 1.00f, 0.45f}, {0.08f, 0.40f, 0.15f}}},
}};
constexpr int kRingCount = 4;
constexpr int kStarPoints = 5;
constexpr float kStarInner = 0.4f;
constexpr float kStarOuter = 0.9f;
constexpr int kSpiralArms = 3;
constexpr float kSpiralTwist = 6.0f;
constexpr int kPetals = 3;

// How much of the pattern colour a point shows, 0 to 1, for a point at `radius` (0 to 1) and `angle`.
float Pattern(int skinId, float radius, float angle) {
    // The angle comes from atan2, from -pi to pi, so the shift by 0.5 keeps `turn` from going
    // negative; fmod would otherwise return negative remainders.
    const float turn = angle / (2.0f * std::numbers::pi_v<float>)+0.5f;  // 0 to 1 around
    switch (skinId) {
        case 1:
            // Each ring spans a quarter of the radius, its inner half in the pattern colour:
            // radius 0.1 gives 0.4 and is on, radius 0.2 gives 0.8 and is off.
            return std::fmod(radius * kRingCount, 1.0f) < 0.5f ? 1.0f : 0.0f;
        case 2: {
            // `spike` is 1 at a point of the star and 0 midway between two, moving the outline
            // between radius 0.9 and 0.4.
            const float spike = std::fabs(std::fmod(turn * kStarPoints, 1.0f) - 0.5f) * 2.0f;
            return radius < kStarInner + (kStarOuter - kStarInner) * spike ? 0.0f : 1.0f;
        }
        case 3:
            // The radius shifts the phase, bending the arms by 6 radians from centre to rim. A
            // whole number of arms is needed for the pattern to join up where the angle wraps.
            return std::fmod(turn * kSpiralArms +
                                 radius * kSpiralTwist / (2.0f * std::numbers::pi_v<float>)*kSpiralArms,
                             1.0f) < 0.5f
                       ? 1.0f
                       : 0.0f;
        default:
            // The absolute value folds three cosine waves into six lobes, reaching from radius 0.5
            // out to 0.9.
            return radius < 0.5f + 0.4f * std::fabs(std::cos(kPetals * angle)) ? 1.0f : 0.0f;
    }
}

uint8_t Channel(float value) {
    // Clamping comes first because a value outside 0 to 255 would wrap when narrowed to a byte.
    return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

// Appends rather than assigns, so output that arrives in several pieces stays whole; `context` is
// the string passed by EncodePng.
void AppendBytes(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
}

}  // namespace

Image PaintSkinSprite(int skinId, int size) {
    Image image{size, size, std::vector<uint8_t>(static_cast<size_t>(size * size * 4))};
    const auto& colours = kBadgeColours[static_cast<size_t>(std::clamp(skinId, 1, 4) - 1)];
    const float half = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Sampling at pixel centres keeps the badge symmetric: at size 128 the columns run
            // from -0.992 to 0.992.
            const float u = (static_cast<float>(x) + 0.5f - half) / half;
            const float v = (static_cast<float>(y) + 0.5f - half) / half;
            const float radius = std::hypot(u, v);
            const float mix = Pattern(skinId, radius, std::atan2(v, u));
            // The badge's edge fades over one pixel so that it looks round at any size.
            const float alpha = std::clamp((1.0f - radius) * half, 0.0f, 1.0f);
            const Rgb& on = colours[0];
            const Rgb& off = colours[1];
            uint8_t* pixel = &image.pixels[static_cast<size_t>((y * size + x) * 4)];
            pixel[0] = Channel(off.r + (on.r - off.r) * mix);
            pixel[1] = Channel(off.g + (on.g - off.g) * mix);
            pixel[2] = Channel(off.b + (on.b - off.b) * mix);
            pixel[3] = Channel(alpha);
        }
    }
    return image;
}

std::string EncodePng(const Image& image) {
    std::string bytes;
    if (stbi_write_png_to_func(AppendBytes, &bytes, image.width, image.height, 4, image.pixels.data(),
                               image.width * 4) == 0) {
        return {};
    }
    return bytes;
}

}  // namespace content
