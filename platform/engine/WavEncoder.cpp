/*
 * Builds a WAV file in memory: the header fields, then the sample bytes unchanged. Numbers are
 * written low byte first by shifting, so the result does not depend on the machine's byte order.
 */
#include "platform/engine/WavEncoder.h"

#include <cstdint>

namespace engine {

namespace {

constexpr uint16_t kWavePcm = 1;
constexpr uint32_t kPcmFormatBytes = 16;
// "WAVE", the format chunk with its header, the data chunk's header.
constexpr uint32_t kHeaderBytesAfterRiff = 4 + 8 + kPcmFormatBytes + 8;

void AppendU16(std::string& out, uint16_t value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>(value >> 8);
}

void AppendU32(std::string& out, uint32_t value) {
    AppendU16(out, static_cast<uint16_t>(value & 0xFFFF));
    AppendU16(out, static_cast<uint16_t>(value >> 16));
}

}  // namespace

std::string EncodeWav(const AudioClip& clip) {
    const auto channels = static_cast<uint16_t>(clip.channels);
    const auto bits = static_cast<uint16_t>(clip.bitsPerSample);
    const auto rate = static_cast<uint32_t>(clip.sampleRate);
    // Bytes for one sample of every channel: 2 channels of 16 bits give 2 * 16 / 8 = 4.
    const auto blockAlign = static_cast<uint16_t>(channels * bits / 8);
    const auto dataBytes = static_cast<uint32_t>(clip.samples.size());
    const uint32_t padding = dataBytes % 2;  // chunks are padded to an even size

    std::string out = "RIFF";
    // This size counts everything after itself, padding included, while the data chunk's size
    // leaves the padding out. For 5 sample bytes it is 36 + 5 + 1 = 42, and the data size stays 5.
    AppendU32(out, kHeaderBytesAfterRiff + dataBytes + padding);
    out += "WAVE";
    out += "fmt ";
    AppendU32(out, kPcmFormatBytes);
    AppendU16(out, kWavePcm);
    AppendU16(out, channels);
    AppendU32(out, rate);
    AppendU32(out, rate * blockAlign);
    AppendU16(out, blockAlign);
    AppendU16(out, bits);
    out += "data";
    AppendU32(out, dataBytes);
    out.append(clip.samples.begin(), clip.samples.end());
    if (padding != 0) {
        out += '\0';
    }
    return out;
}

}  // namespace engine
