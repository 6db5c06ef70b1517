/*
 * Encodes clips to WAV bytes, decodes them again and expects the same format and samples, for
 * three clips that differ in rate, channels, sample width and length.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/engine/AssetDecoders.h"
#include "platform/engine/WavEncoder.h"

namespace engine {
namespace {

TEST(WavEncoderTest, AnEncodedClipDecodesToTheSameSamplesAndFormat) {
    struct Case {
        int sampleRate;
        int channels;
        int bitsPerSample;
        size_t bytes;  // odd for 8-bit mono: the data chunk needs its padding byte
    };
    const Case cases[] = {{44100, 1, 16, 8820}, {22050, 2, 16, 400}, {8000, 1, 8, 101}};
    for (const Case& c : cases) {
        AudioClip clip;
        clip.sampleRate = c.sampleRate;
        clip.channels = c.channels;
        clip.bitsPerSample = c.bitsPerSample;
        for (size_t i = 0; i < c.bytes; ++i) {
            // 37 is odd, so the pattern runs through all 256 byte values before it repeats, and a
            // lost or shifted byte shows up.
            clip.samples.push_back(static_cast<uint8_t>(i * 37 % 256));
        }

        const std::string file = EncodeWav(clip);
        AudioClip decoded;
        const auto error = DecodeWav(file, decoded);

        ASSERT_FALSE(error) << *error;
        // RIFF chunks are padded to an even length; the 101-byte clip must still come back as 101
        // bytes, without the padding.
        EXPECT_EQ(file.size() % 2, 0u) << c.bytes;
        EXPECT_EQ(decoded.sampleRate, c.sampleRate);
        EXPECT_EQ(decoded.channels, c.channels);
        EXPECT_EQ(decoded.bitsPerSample, c.bitsPerSample);
        EXPECT_EQ(decoded.samples, clip.samples) << c.bytes;
        EXPECT_FLOAT_EQ(decoded.LengthSeconds(), clip.LengthSeconds());
    }
}

}  // namespace
}  // namespace engine
