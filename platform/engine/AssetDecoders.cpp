/*
 * Turns raw file bytes into sprites and audio clips, returning an error text on failure and
 * nullopt on success. Images go through stb_image, while WAV files are walked chunk by chunk: a
 * format chunk is checked first, and its values are then stored beside the raw samples of the
 * first data chunk. The byte readers do no bounds checks, so their callers test sizes before
 * reading. Neither decoder sets the path or name of what it fills.
 */
#include "platform/engine/AssetDecoders.h"

#include <stb_image.h>

#include <limits>
#include <memory>

namespace engine {

namespace {

constexpr int kRgbaChannels = 4;
constexpr uint16_t kWavePcm = 1;
constexpr uint16_t kWaveExtensible = 0xFFFE;
constexpr size_t kChunkHeaderBytes = 8;
constexpr size_t kRiffHeaderBytes = 12;
constexpr size_t kPcmFormatBytes = 16;
// An extensible format chunk names its real format in the first two bytes of the sub-format GUID.
constexpr size_t kExtensibleFormatBytes = 40;
constexpr size_t kSubFormatOffset = 24;

struct StbImageFree {
    void operator()(stbi_uc* pixels) const { stbi_image_free(pixels); }
};

// Puts the low byte first, as RIFF stores it, whatever the host's byte order: 0x44 0xAC gives
// 0xAC44, or 44100. The uint8_t casts stop a signed char from spreading its sign over the other
// byte. The caller must make sure that `at + 1` is inside `bytes`.
uint16_t ReadU16(std::string_view bytes, size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) |
                                 (static_cast<uint8_t>(bytes[at + 1]) << 8));
}

uint32_t ReadU32(std::string_view bytes, size_t at) {
    return static_cast<uint32_t>(ReadU16(bytes, at)) | (static_cast<uint32_t>(ReadU16(bytes, at + 2)) << 16);
}

struct WavFormat {
    uint16_t format = 0;
    uint16_t channels = 0;
    uint32_t sampleRate = 0;
    uint16_t bitsPerSample = 0;
};

std::optional<std::string> ReadWavFormat(std::string_view chunk, WavFormat& out) {
    if (chunk.size() < kPcmFormatBytes) {
        return "WAV format chunk is too short";
    }
    out.format = ReadU16(chunk, 0);
    out.channels = ReadU16(chunk, 2);
    out.sampleRate = ReadU32(chunk, 4);
    out.bitsPerSample = ReadU16(chunk, 14);
    // An extensible chunk shorter than 40 bytes keeps 0xFFFE as its format and is refused just
    // below as not PCM.
    if (out.format == kWaveExtensible && chunk.size() >= kExtensibleFormatBytes) {
        out.format = ReadU16(chunk, kSubFormatOffset);
    }
    if (out.format != kWavePcm) {
        return "WAV samples are not PCM (format " + std::to_string(out.format) + ")";
    }
    if (out.bitsPerSample != 8 && out.bitsPerSample != 16) {
        return "WAV samples of " + std::to_string(out.bitsPerSample) + " bits are not supported (8 or 16)";
    }
    // The clip holds the rate as an int, so a larger value would not fit.
    if (out.channels == 0 || out.sampleRate == 0 ||
        out.sampleRate > static_cast<uint32_t>(std::numeric_limits<int>::max())) {
        return std::string("WAV format has an invalid channel count or sample rate");
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> DecodePng(std::string_view bytes, Sprite& out) {
    // stb_image takes the length as an int; a longer file would reach it with a wrong size.
    if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
        return std::string("image file is too large");
    }
    int width = 0;
    int height = 0;
    int channels = 0;
    // Asking for four channels makes stb_image expand every image to RGBA, so `channels` only
    // reports what the file had and must not be used to size the buffer. The unique_ptr frees the
    // pixels on each way out.
    const std::unique_ptr<stbi_uc, StbImageFree> pixels(
        stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()),
                              &width, &height, &channels, kRgbaChannels));
    if (!pixels) {
        return std::string("not a readable image (") + stbi_failure_reason() + ")";
    }
    out.width = width;
    out.height = height;
    // Widened before multiplying, so the product is not computed in int; a 2 x 3 image takes 24
    // bytes.
    const size_t size = static_cast<size_t>(width) * static_cast<size_t>(height) * kRgbaChannels;
    out.pixels.assign(pixels.get(), pixels.get() + size);
    return std::nullopt;
}

std::optional<std::string> DecodeWav(std::string_view bytes, AudioClip& out) {
    if (bytes.size() < kRiffHeaderBytes || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
        return std::string("not a RIFF WAVE file");
    }
    std::optional<WavFormat> format;
    size_t at = kRiffHeaderBytes;
    while (at + kChunkHeaderBytes <= bytes.size()) {
        const std::string_view id = bytes.substr(at, 4);
        const size_t size = ReadU32(bytes, at + 4);
        const size_t body = at + kChunkHeaderBytes;
        // The loop condition keeps `body` within the file, so this subtraction cannot wrap,
        // whereas `body + size` could where size_t has 32 bits.
        if (size > bytes.size() - body) {
            return "WAV chunk '" + std::string(id) + "' runs past the end of the file";
        }
        const std::string_view chunk = bytes.substr(body, size);
        if (id == "fmt ") {
            // A later format chunk replaces an earlier one; the data chunk uses the last one
            // before it.
            format.emplace();
            if (auto error = ReadWavFormat(chunk, *format)) {
                return error;
            }
        } else if (id == "data") {
            if (!format) {
                return std::string("WAV data comes before its format chunk");
            }
            out.sampleRate = static_cast<int>(format->sampleRate);
            out.channels = format->channels;
            out.bitsPerSample = format->bitsPerSample;
            out.samples.assign(chunk.begin(), chunk.end());
            return std::nullopt;
        }
        // A 5-byte chunk with its body at 20 puts the next header at 26. If the file ends without
        // the padding byte, `at` lands one past the end and the loop stops.
        at = body + size + (size % 2);  // chunks are padded to an even size
    }
    return std::string("WAV file has no data chunk");
}

}  // namespace engine
