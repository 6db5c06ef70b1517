#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace render {

// RGBA8 pixels, rows from the top.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;

    // The colour at (x, y), y counted from the top.
    engine::Color At(int x, int y) const;
};

// Writes `image` as a PNG; returns the reason when it cannot, else an empty text.
std::string WritePng(const std::filesystem::path& file, const Image& image);

}  // namespace render
