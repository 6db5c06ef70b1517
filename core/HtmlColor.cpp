/*
 * Turns a colour text into four float channels. A leading '#' selects the hex reader, and anything
 * else is looked up in the name table. Both work in whole numbers from 0 to 255 and scale only at
 * the end, and text that does not fit gives an empty result, not a default colour.
 */
#include "core/HtmlColor.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace KaloGame {

namespace {

// The name must be in lower case, since only the searched text is lowered. The value packs red in
// the high byte, then green, then blue.
struct NamedColor {
    std::string_view name;
    uint32_t rgb;
};

// The basic HTML colours, their usual aliases, and a few more that content commonly names.
constexpr std::array kNamedColors = {
    NamedColor{"black", 0x000000},   NamedColor{"silver", 0xC0C0C0}, NamedColor{"gray", 0x808080},
    NamedColor{"grey", 0x808080},    NamedColor{"white", 0xFFFFFF},  NamedColor{"maroon", 0x800000},
    NamedColor{"red", 0xFF0000},     NamedColor{"purple", 0x800080}, NamedColor{"fuchsia", 0xFF00FF},
    NamedColor{"magenta", 0xFF00FF}, NamedColor{"green", 0x008000},  NamedColor{"lime", 0x00FF00},
    NamedColor{"olive", 0x808000},   NamedColor{"yellow", 0xFFFF00}, NamedColor{"navy", 0x000080},
    NamedColor{"blue", 0x0000FF},    NamedColor{"teal", 0x008080},   NamedColor{"aqua", 0x00FFFF},
    NamedColor{"cyan", 0x00FFFF},    NamedColor{"orange", 0xFFA500}, NamedColor{"brown", 0xA52A2A},
    NamedColor{"pink", 0xFFC0CB},    NamedColor{"gold", 0xFFD700},
};

constexpr float kChannelMax = 255.0f;

// An empty result keeps a bad character apart from the valid digit 0.
std::optional<int> HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return std::nullopt;
}

// Changes ASCII letters only, whatever the locale.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

float Channel(int value) {
    return static_cast<float>(value) / kChannelMax;
}

// Three or four channels of one digit each (doubled: "F" is 0xFF), or of two digits each.
std::optional<engine::Color> ParseHex(std::string_view digits) {
    // Five digits give width 2 and fail the check below, which wants 6 or 8; no digits give width
    // 1 and fail against 3 or 4.
    const size_t width = digits.size() <= 4 ? 1 : 2;
    if (digits.size() != 3 * width && digits.size() != 4 * width) {
        return std::nullopt;
    }
    // Alpha starts at 255, so a text without a fourth channel is opaque.
    std::array<int, 4> channels = {0, 0, 0, 255};
    for (size_t i = 0; i * width < digits.size(); ++i) {
        int value = 0;
        for (size_t j = 0; j < width; ++j) {
            const std::optional<int> digit = HexDigit(digits[i * width + j]);
            if (!digit) {
                return std::nullopt;
            }
            value = value * 16 + *digit;
        }
        // Times 17 repeats the digit: "8" becomes 136, which is 0x88. With two digits "A5" is
        // already 10 * 16 + 5 = 165.
        channels[i] = width == 1 ? value * 17 : value;
    }
    return engine::Color(Channel(channels[0]), Channel(channels[1]), Channel(channels[2]),
                         Channel(channels[3]));
}

std::optional<engine::Color> ParseName(std::string_view text) {
    const auto named = std::find_if(kNamedColors.begin(), kNamedColors.end(), [&](const NamedColor& color) {
        // Given both ends, std::equal also compares lengths, so "golden" does not match "gold".
        return std::equal(text.begin(), text.end(), color.name.begin(), color.name.end(),
                          [](char a, char b) { return Lower(a) == b; });
    });
    if (named == kNamedColors.end()) {
        return std::nullopt;
    }
    // Gold, 0xFFD700, splits into 255, 215 and 0.
    return engine::Color(Channel(static_cast<int>((named->rgb >> 16) & 0xFF)),
                         Channel(static_cast<int>((named->rgb >> 8) & 0xFF)),
                         Channel(static_cast<int>(named->rgb & 0xFF)), 1.0f);
}

}  // namespace

std::optional<engine::Color> ParseHtmlColor(std::string_view text) {
    if (!text.empty() && text.front() == '#') {
        return ParseHex(text.substr(1));
    }
    return ParseName(text);
}

}  // namespace KaloGame
