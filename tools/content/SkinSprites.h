#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace content {

// RGBA8 pixels, rows from the top.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
};

inline constexpr int kSkinSpriteSize = 128;

// The round badge drawn on the hole for skin `skinId` (1 to 4): rings, a star, a spiral, petals.
Image PaintSkinSprite(int skinId, int size = kSkinSpriteSize);
// The image as PNG bytes; empty if it could not be encoded.
std::string EncodePng(const Image& image);

}  // namespace content
