/*
 * Turns colour text into a Color with channels from 0 to 1. ParseHtmlColor branches on a leading
 * '#': hex digits go to FromHex once their count is checked, other text is lowercased and looked
 * up in kNames. Both paths divide 8-bit values by 255 in Channel, and text that fits neither gives
 * nullopt.
 */
#include "platform/engine/HtmlColor.h"

#include <array>
#include <cctype>
#include <cstdint>
#include <string>

namespace engine {

namespace {

struct NamedColor {
    std::string_view name;
    uint32_t rgb;
};

constexpr std::array<NamedColor, 23> kNames = {{
    {"red", 0xFF0000},       {"cyan", 0x00FFFF},   {"blue", 0x0000FF},    {"darkblue", 0x0000A0},
    {"lightblue", 0xADD8E6}, {"purple", 0x800080}, {"yellow", 0xFFFF00},  {"lime", 0x00FF00},
    {"fuchsia", 0xFF00FF},   {"white", 0xFFFFFF},  {"silver", 0xC0C0C0},  {"grey", 0x808080},
    {"gray", 0x808080},      {"black", 0x000000},  {"orange", 0xFFA500},  {"brown", 0xA52A2A},
    {"maroon", 0x800000},    {"green", 0x008000},  {"olive", 0x808000},   {"navy", 0x000080},
    {"teal", 0x008080},      {"aqua", 0x00FFFF},   {"magenta", 0xFF00FF},
}};

constexpr float kChannelMax = 255.0f;

std::optional<int> HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    // tolower is undefined for most negative values, so the char goes through unsigned char first.
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower >= 'a' && lower <= 'f') {
        return lower - 'a' + 10;
    }
    return std::nullopt;
}

float Channel(uint32_t value) {
    return static_cast<float>(value) / kChannelMax;
}

// Alpha is fixed at 1: 0xFFA500 splits into 255, 165 and 0, giving about (1, 0.647, 0, 1).
Color FromRgb(uint32_t rgb) {
    return {Channel((rgb >> 16) & 0xFF), Channel((rgb >> 8) & 0xFF), Channel(rgb & 0xFF), 1.0f};
}

// "#RGB(A)" has one digit per channel, read as that digit twice; "#RRGGBB(AA)" two.
std::optional<Color> FromHex(std::string_view digits) {
    // Relies on the caller letting through only 3, 4, 6 or 8 digits; with 5 the last channel would
    // read past the end.
    const size_t perChannel = digits.size() <= 4 ? 1 : 2;
    std::array<float, 4> channels = {0.0f, 0.0f, 0.0f, 1.0f};
    for (size_t channel = 0; channel * perChannel < digits.size(); ++channel) {
        uint32_t value = 0;
        for (size_t i = 0; i < perChannel; ++i) {
            const std::optional<int> digit = HexDigit(digits[channel * perChannel + i]);
            if (!digit) {
                return std::nullopt;
            }
            value = value * 16 + static_cast<uint32_t>(*digit);
        }
        // Times 17 repeats the digit: 8 becomes 136, which is 0x88, and F becomes 255.
        channels[channel] = Channel(perChannel == 1 ? value * 17 : value);
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace

std::optional<Color> ParseHtmlColor(std::string_view text) {
    if (!text.empty() && text.front() == '#') {
        const std::string_view digits = text.substr(1);
        if (digits.size() == 3 || digits.size() == 4 || digits.size() == 6 || digits.size() == 8) {
            return FromHex(digits);
        }
        return std::nullopt;
    }
    // Names must match whole and kNames is lowercase, so "Navy" is found but " navy" is not.
    std::string lower(text);
    for (char& c : lower) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    for (const NamedColor& named : kNames) {
        if (named.name == lower) {
            return FromRgb(named.rgb);
        }
    }
    return std::nullopt;
}

}  // namespace engine
