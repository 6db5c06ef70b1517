#include "tools/icon/IconPainter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace icon {

namespace {
// Every pixel is the mean of a grid of samples, which smooths the edges.
constexpr int kSamplesPerSide = 4;

// The layout, in fractions of the icon's side.
constexpr float kTileInset = 0.04f;
constexpr float kTileCorner = 0.18f;
constexpr float kHoleX = 0.5f;
constexpr float kHoleY = 0.64f;
constexpr float kRimRadiusX = 0.37f;
constexpr float kRimRadiusY = 0.2f;
constexpr float kMouthRadiusX = 0.31f;
constexpr float kMouthRadiusY = 0.155f;

struct Point {
    float x;
    float y;
};

// An isometric cube: the centre of its silhouette and half its height.
struct Cube {
    Point centre;
    float half;
};
constexpr std::array<Cube, 3> kCubes = {
    {{{0.29f, 0.34f}, 0.13f}, {{0.71f, 0.29f}, 0.11f}, {{0.52f, 0.53f}, 0.12f}}};
// The last cube is falling in: below the hole's middle line it shows only over the mouth.
constexpr size_t kFallingCube = 2;

engine::Color Mix(const engine::Color& a, const engine::Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.0f};
}

engine::Color Shade(const engine::Color& c, float factor) {
    return {c.r * factor, c.g * factor, c.b * factor, 1.0f};
}

bool InRoundedTile(Point p) {
    const float low = kTileInset + kTileCorner;
    const float high = 1.0f - kTileInset - kTileCorner;
    const float dx = std::max({low - p.x, 0.0f, p.x - high});
    const float dy = std::max({low - p.y, 0.0f, p.y - high});
    return p.x >= kTileInset && p.x <= 1.0f - kTileInset && p.y >= kTileInset && p.y <= 1.0f - kTileInset &&
           dx * dx + dy * dy <= kTileCorner * kTileCorner;
}

bool InEllipse(Point p, float radiusX, float radiusY) {
    const float dx = (p.x - kHoleX) / radiusX;
    const float dy = (p.y - kHoleY) / radiusY;
    return dx * dx + dy * dy <= 1.0f;
}

// Whether p lies inside the convex quad a-b-c-d, in either winding.
bool InQuad(Point p, const std::array<Point, 4>& quad) {
    bool negative = false;
    bool positive = false;
    for (size_t i = 0; i < quad.size(); ++i) {
        const Point a = quad[i];
        const Point b = quad[(i + 1) % quad.size()];
        const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        negative = negative || cross < 0.0f;
        positive = positive || cross > 0.0f;
    }
    return !(negative && positive);
}

// The colour of the cube's face under p: top lit, left in its own colour, right in shadow.
std::optional<engine::Color> CubeFace(const Cube& cube, const engine::Color& colour, Point p) {
    const float x = cube.centre.x;
    const float y = cube.centre.y;
    const float h = cube.half;
    const float w = h * 0.866f;
    const Point top{x, y - h};
    const Point left{x - w, y - h / 2};
    const Point right{x + w, y - h / 2};
    const Point middle{x, y};
    const Point bottom{x, y + h};
    if (InQuad(p, {top, right, middle, left})) {
        return Mix(colour, engine::Color::White(), 0.3f);
    }
    if (InQuad(p, {left, middle, bottom, {x - w, y + h / 2}})) {
        return colour;
    }
    if (InQuad(p, {middle, right, {x + w, y + h / 2}, bottom})) {
        return Shade(colour, 0.7f);
    }
    return std::nullopt;
}

// The colour at p, transparent outside the tile.
engine::Color Sample(const IconColours& colours, Point p) {
    if (!InRoundedTile(p)) {
        return engine::Color::Clear();
    }
    // Lighter at the top, as the level's light falls.
    engine::Color colour = Mix(Mix(colours.floor, engine::Color::White(), 0.2f), colours.floor, p.y);
    if (InEllipse(p, kRimRadiusX, kRimRadiusY)) {
        colour = colours.holeRim;
    }
    const bool overMouth = InEllipse(p, kMouthRadiusX, kMouthRadiusY);
    if (overMouth) {
        colour = colours.holeMouth;
    }
    for (size_t i = 0; i < kCubes.size(); ++i) {
        if (i == kFallingCube && p.y > kHoleY && !overMouth) {
            continue;
        }
        if (const std::optional<engine::Color> face = CubeFace(kCubes[i], colours.cubes[i], p)) {
            colour = *face;
        }
    }
    return colour;
}

uint8_t ToByte(float value) {
    return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

render::Image PaintIcon(const IconColours& colours, int size) {
    render::Image image;
    image.width = size;
    image.height = size;
    image.pixels.resize(static_cast<size_t>(size) * static_cast<size_t>(size) * 4);
    const float step = 1.0f / static_cast<float>(size * kSamplesPerSide);
    constexpr float kSamples = kSamplesPerSide * kSamplesPerSide;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Colours add up weighted by their cover, so that a half-covered edge pixel keeps its colour.
            float r = 0.0f;
            float g = 0.0f;
            float b = 0.0f;
            float a = 0.0f;
            for (int sy = 0; sy < kSamplesPerSide; ++sy) {
                for (int sx = 0; sx < kSamplesPerSide; ++sx) {
                    const Point p{(static_cast<float>(x * kSamplesPerSide + sx) + 0.5f) * step,
                                  (static_cast<float>(y * kSamplesPerSide + sy) + 0.5f) * step};
                    const engine::Color c = Sample(colours, p);
                    r += c.r * c.a;
                    g += c.g * c.a;
                    b += c.b * c.a;
                    a += c.a;
                }
            }
            uint8_t* pixel =
                &image.pixels[(static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) *
                              4];
            const float cover = a > 0.0f ? a : 1.0f;
            pixel[0] = ToByte(r / cover);
            pixel[1] = ToByte(g / cover);
            pixel[2] = ToByte(b / cover);
            pixel[3] = ToByte(a / kSamples);
        }
    }
    return image;
}

}  // namespace icon
