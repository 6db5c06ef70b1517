#include "platform/web/DomKeys.h"

#include <array>
#include <utility>

namespace web {

namespace {
constexpr std::string_view kLetterPrefix = "Key";
constexpr std::string_view kDigitPrefix = "Digit";

// The one character after `prefix`, offset from `first`, when `code` is exactly that.
std::optional<int> IndexAfter(std::string_view code, std::string_view prefix, char first, char last) {
    if (code.size() != prefix.size() + 1 || !code.starts_with(prefix)) {
        return std::nullopt;
    }
    const char c = code.back();
    return c >= first && c <= last ? std::optional<int>(c - first) : std::nullopt;
}

engine::Key Offset(engine::Key first, int index) {
    return static_cast<engine::Key>(static_cast<int>(first) + index);
}
}  // namespace

std::optional<engine::Key> KeyOfDomCode(std::string_view code) {
    if (const auto letter = IndexAfter(code, kLetterPrefix, 'A', 'Z')) {
        return Offset(engine::Key::A, *letter);
    }
    if (const auto digit = IndexAfter(code, kDigitPrefix, '0', '9')) {
        return Offset(engine::Key::Digit0, *digit);
    }
    // Escape is left to the browser (it leaves full screen): the game quits on it, and a page is not quit
    // but closed.
    static constexpr std::array<std::pair<std::string_view, engine::Key>, 8> kNamed = {{
        {"Space", engine::Key::Space},
        {"Enter", engine::Key::Enter},
        {"NumpadEnter", engine::Key::Enter},
        {"Backspace", engine::Key::Backspace},
        {"ArrowLeft", engine::Key::Left},
        {"ArrowRight", engine::Key::Right},
        {"ArrowUp", engine::Key::Up},
        {"ArrowDown", engine::Key::Down},
    }};
    for (const auto& [name, key] : kNamed) {
        if (code == name) {
            return key;
        }
    }
    return std::nullopt;
}

}  // namespace web
