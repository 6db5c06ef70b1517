/*
 * Reads single pixels as colours and writes whole pictures as PNG, both assuming four bytes per
 * pixel and no gaps between rows.
 */
#include "platform/render/Image.h"

#include <stb_image_write.h>

namespace render {

namespace {
constexpr int kChannels = 4;
constexpr float kChannelMax = 255.0f;
}  // namespace

engine::Color Image::At(int x, int y) const {
    // Widened before multiplying so that large pictures do not overflow int. At width 10, pixel
    // (3, 2) starts at (2 * 10 + 3) * 4 = 92.
    const size_t at =
        (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * kChannels;
    return {pixels[at] / kChannelMax, pixels[at + 1] / kChannelMax, pixels[at + 2] / kChannelMax,
            pixels[at + 3] / kChannelMax};
}

std::string WritePng(const std::filesystem::path& file, const Image& image) {
    if (image.width <= 0 || image.height <= 0) {
        return "no picture to write to " + file.string();
    }
    const std::string name = file.string();
    if (stbi_write_png(name.c_str(), image.width, image.height, kChannels, image.pixels.data(),
                       image.width * kChannels) == 0) {
        return "cannot write the picture " + name;
    }
    return {};
}

}  // namespace render
