/*
 * Converts small hand-made PCM clips to floats and compares the whole result, in which each
 * channel's samples stand together. Clips with an unsupported sample size or without channels must
 * give an empty result.
 */
#include "platform/web/PlanarSamples.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace web {
namespace {

engine::AudioClip Clip(int channels, int bits, std::vector<uint8_t> samples) {
    engine::AudioClip clip;
    clip.sampleRate = 8000;
    clip.channels = channels;
    clip.bitsPerSample = bits;
    clip.samples = std::move(samples);
    return clip;
}

TEST(PlanarSamplesTest, PcmBecomesFloatsChannelAfterChannel) {
    struct Case {
        const char* name;
        engine::AudioClip clip;
        std::vector<float> expected;
    };
    // 8-bit samples are centred on 128: 192 gives (192 - 128) / 128 = 0.5. In 16 bits the bytes 00
    // 40 are 0x4000 = 16384, and 16384 / 32768 = 0.5. Five 8-bit stereo bytes hold two full
    // frames, so the fifth, 200, is dropped.
    const std::vector<Case> cases = {
        {"8-bit mono around 128", Clip(1, 8, {128, 255, 0, 192}), {0.0f, 127.0f / 128.0f, -1.0f, 0.5f}},
        {"16-bit mono, little-endian and signed",
         Clip(1, 16, {0x00, 0x00, 0xff, 0x7f, 0x00, 0x80, 0x00, 0x40}),
         {0.0f, 32767.0f / 32768.0f, -1.0f, 0.5f}},
        // Interleaved left/right frames come out as all of the left, then all of the right.
        {"16-bit stereo",
         Clip(2, 16, {0x00, 0x40, 0x00, 0xc0, 0x00, 0x00, 0xff, 0x7f}),
         {0.5f, 0.0f, -0.5f, 32767.0f / 32768.0f}},
        {"8-bit stereo with a torn last frame",
         Clip(2, 8, {255, 0, 128, 64, 200}),
         {127.0f / 128.0f, 0.0f, -1.0f, -0.5f}},
        {"24-bit is not a clip format", Clip(1, 24, {0, 0, 0}), {}},
        {"no channels", Clip(0, 16, {0, 0}), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Exact comparison works because the divisors are powers of two, so a float holds each
        // expected value without rounding.
        EXPECT_EQ(PlanarSamples(c.clip), c.expected);
    }
}

}  // namespace
}  // namespace web
