#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace engine {

// Loaded resources are shared and immutable once cached; components hold them by shared pointer.

struct TextAsset {
    std::string path;
    std::string text;
};

// RGBA8 pixels, rows from the top.
struct Sprite {
    std::string path;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
};

struct Material {
    std::string path;
    Color color = Color::White();
    std::shared_ptr<const Sprite> texture;  // optional
};

// PCM samples as they were in the file; the mixer converts when it plays them.
struct AudioClip {
    std::string path;
    std::string name;  // the file name without folder or extension
    int sampleRate = 0;
    int channels = 0;
    int bitsPerSample = 0;
    std::vector<uint8_t> samples;
    float LengthSeconds() const {
        const int bytesPerFrame = channels * bitsPerSample / 8;
        return sampleRate > 0 && bytesPerFrame > 0
                   ? static_cast<float>(samples.size()) / static_cast<float>(bytesPerFrame * sampleRate)
                   : 0.0f;
    }
};

}  // namespace engine
