/*
 * Samples the alpha of the painted hand picture at a few points given as fractions of its size, so
 * the checks hold for the shape and not for exact pixels.
 */
#include "gameplay/HandSprite.h"

#include <gtest/gtest.h>

#include <utility>

#include "platform/engine/Assets.h"

namespace {

// Both fractions must stay below 1, or the index leaves the row or the buffer. Pixels are four
// bytes with alpha last: at size 64 the point (0.5, 0.2) is column 32, row 12, so byte (12 * 64 +
// 32) * 4 + 3 = 3203.
uint8_t AlphaAt(const engine::Sprite& sprite, float x, float y) {
    const int px = static_cast<int>(x * static_cast<float>(sprite.width));
    const int py = static_cast<int>(y * static_cast<float>(sprite.height));
    return sprite.pixels[(static_cast<size_t>(py) * static_cast<size_t>(sprite.width) + px) * 4 + 3];
}

TEST(HandSpriteTest, AnOpaqueHandPointingUpOnAClearGround) {
    const auto sprite = KaloGame::PaintHandSprite(64);
    ASSERT_EQ(sprite->width, 64);
    ASSERT_EQ(sprite->height, 64);
    ASSERT_EQ(sprite->pixels.size(), 64u * 64u * 4u);
    // The finger up the middle and the palm below it.
    EXPECT_EQ(AlphaAt(*sprite, 0.5f, 0.2f), 255);
    EXPECT_EQ(AlphaAt(*sprite, 0.55f, 0.75f), 255);
    // Beside the finger and in the corners, nothing.
    for (const auto& [x, y] : {std::pair{0.2f, 0.2f}, {0.02f, 0.02f}, {0.97f, 0.02f}, {0.02f, 0.97f}}) {
        EXPECT_EQ(AlphaAt(*sprite, x, y), 0) << x << ", " << y;
    }
}

TEST(HandSpriteTest, TheSameHandOnEveryPaint) {
    EXPECT_EQ(KaloGame::PaintHandSprite(32)->pixels, KaloGame::PaintHandSprite(32)->pixels);
}

}  // namespace
