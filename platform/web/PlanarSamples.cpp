/*
 * Turns a clip's interleaved PCM bytes into floats grouped by channel, scaling each sample by the
 * range of its format.
 */
#include "platform/web/PlanarSamples.h"

#include <cstddef>
#include <cstdint>

namespace web {

namespace {
// WAV keeps 8-bit samples unsigned around 128 and 16-bit ones signed, little-endian.
float SampleAt(const std::vector<uint8_t>& bytes, size_t index, int bitsPerSample) {
    if (bitsPerSample == 8) {
        return (static_cast<float>(bytes[index]) - 128.0f) / 128.0f;
    }
    // The low byte comes first: bytes 0x00 0x80 make 0x8000, which the cast turns into -32768 and
    // the division into -1.0.
    const auto value = static_cast<int16_t>(bytes[2 * index] | (bytes[2 * index + 1] << 8));
    return static_cast<float>(value) / 32768.0f;
}
}  // namespace

std::vector<float> PlanarSamples(const engine::AudioClip& clip) {
    if ((clip.bitsPerSample != 8 && clip.bitsPerSample != 16) || clip.channels <= 0) {
        return {};
    }
    const auto channels = static_cast<size_t>(clip.channels);
    // Integer division drops an incomplete last frame: 10 bytes of 16-bit stereo give 2 frames,
    // and the last 2 bytes are not read.
    const size_t frames = clip.samples.size() / (channels * static_cast<size_t>(clip.bitsPerSample / 8));
    std::vector<float> planar(frames * channels);
    for (size_t frame = 0; frame < frames; ++frame) {
        for (size_t channel = 0; channel < channels; ++channel) {
            planar[channel * frames + frame] =
                SampleAt(clip.samples, frame * channels + channel, clip.bitsPerSample);
        }
    }
    return planar;
}

}  // namespace web
