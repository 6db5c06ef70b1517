/*
 * Turns outside text into a form fit for one log line: a single pass replaces control characters
 * with visible escapes and copies other bytes unchanged. Long values are cut first and escaped
 * afterwards, so no escape is ever split.
 */
#include "platform/engine/LoggedValue.h"

#include <array>
#include <cstdio>

namespace engine {

namespace {

constexpr unsigned char kDelete = 0x7f;
// C1 controls (U+0080 to U+009F) are 0xC2 followed by 0x80 to 0x9F in UTF-8.
constexpr unsigned char kC1Lead = 0xc2;
constexpr unsigned char kC1First = 0x80;
constexpr unsigned char kC1Last = 0x9f;

bool IsContinuationByte(unsigned char byte) {
    return (byte & 0xc0) == 0x80;
}

std::string Escape(unsigned int code) {
    switch (code) {
        case '\n':
            return "\\n";
        case '\r':
            return "\\r";
        case '\t':
            return "\\t";
        default:
            break;
    }
    std::array<char, 8> escaped{};
    std::snprintf(escaped.data(), escaped.size(), code <= kDelete ? "\\x%02x" : "\\u%04x", code);
    return escaped.data();
}

// The first `limit` bytes or fewer, never ending inside a UTF-8 sequence.
std::string_view CutAtCharacter(std::string_view text, size_t limit) {
    // Needs text longer than `limit`, since text[limit] is read. With limit 200 and a three-byte
    // character at 199 to 201, end steps back to 199 and drops that character whole.
    size_t end = limit;
    while (end > 0 && IsContinuationByte(static_cast<unsigned char>(text[end]))) {
        --end;
    }
    return text.substr(0, end);
}

}  // namespace

std::string EscapedText(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // Zero at the end of the text matches no C1 byte, so a final 0xC2 is copied as is.
        const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        if (byte < 0x20 || byte == kDelete) {
            escaped += Escape(byte);
        } else if (byte == kC1Lead && next >= kC1First && next <= kC1Last) {
            escaped += Escape(next);
            ++i;
        } else {
            escaped += text[i];
        }
    }
    return escaped;
}

std::string LoggedValue(std::string_view text) {
    if (text.size() <= kMaxLoggedValue) {
        return EscapedText(text);
    }
    return EscapedText(CutAtCharacter(text, kMaxLoggedValue)) + "... (" + std::to_string(text.size()) +
           " bytes)";
}

std::string LoggedPath(const std::filesystem::path& path) {
    return EscapedText(path.native());
}

}  // namespace engine
