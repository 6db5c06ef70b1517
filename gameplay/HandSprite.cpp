#include "gameplay/HandSprite.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "platform/engine/Assets.h"
#include "platform/engine/Math.h"

namespace KaloGame {

namespace {

using engine::Vector2;

// A capsule from a to b of radius r, in units of the sprite's side (origin top-left, y down).
struct Capsule {
    Vector2 a;
    Vector2 b;
    float r;
};

// The index finger up the middle, three folded fingers and the thumb beside the palm.
constexpr std::array<Capsule, 6> kHand{{
    {{0.50f, 0.10f}, {0.50f, 0.55f}, 0.085f},  // index finger
    {{0.62f, 0.50f}, {0.62f, 0.60f}, 0.075f},  // folded fingers
    {{0.73f, 0.53f}, {0.73f, 0.63f}, 0.07f},
    {{0.83f, 0.57f}, {0.82f, 0.66f}, 0.06f},
    {{0.34f, 0.62f}, {0.24f, 0.50f}, 0.07f},  // thumb
    {{0.45f, 0.70f}, {0.70f, 0.76f}, 0.17f},  // palm
}};
constexpr float kOutline = 0.035f;
constexpr float kEdgeSoftness = 0.01f;
constexpr std::array<uint8_t, 3> kSkin{255, 255, 255};
constexpr std::array<uint8_t, 3> kLine{40, 40, 52};

float DistanceToCapsule(Vector2 p, const Capsule& c) {
    const Vector2 ab = c.b - c.a;
    const Vector2 ap = p - c.a;
    const float t = std::clamp(Vector2::Dot(ap, ab) / std::max(Vector2::Dot(ab, ab), 1e-6f), 0.0f, 1.0f);
    return (ap - ab * t).Length() - c.r;
}

float DistanceToHand(Vector2 p) {
    float nearest = DistanceToCapsule(p, kHand.front());
    for (const Capsule& c : kHand) {
        nearest = std::min(nearest, DistanceToCapsule(p, c));
    }
    return nearest;
}

// 1 well inside the edge at `edge`, 0 well outside, a smooth ramp across it.
float Coverage(float distance, float edge) {
    return std::clamp((edge - distance) / kEdgeSoftness + 0.5f, 0.0f, 1.0f);
}

}  // namespace

std::shared_ptr<const engine::Sprite> PaintHandSprite(int size) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->path = "Generated/Hand";
    sprite->width = size;
    sprite->height = size;
    sprite->pixels.resize(static_cast<size_t>(size) * static_cast<size_t>(size) * 4);
    const float side = static_cast<float>(size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const Vector2 p{(static_cast<float>(x) + 0.5f) / side, (static_cast<float>(y) + 0.5f) / side};
            const float distance = DistanceToHand(p);
            const float inside = Coverage(distance, -kOutline);
            const float alpha = Coverage(distance, 0.0f);
            uint8_t* pixel = &sprite->pixels[(static_cast<size_t>(y) * static_cast<size_t>(size) + x) * 4];
            for (int i = 0; i < 3; ++i) {
                pixel[i] = static_cast<uint8_t>(std::lround(kLine[i] + (kSkin[i] - kLine[i]) * inside));
            }
            pixel[3] = static_cast<uint8_t>(std::lround(255.0f * alpha));
        }
    }
    return sprite;
}

}  // namespace KaloGame
