/*
 * Looks up DOM key code strings one by one and compares the engine key each gives, or none. Codes
 * name physical keys, so two of them may lead to the same engine key, as both Enter keys do.
 */
#include "platform/web/DomKeys.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>
#include <vector>

namespace web {
namespace {

TEST(DomKeysTest, KeyCodesMapToTheEnginesKeysAndOthersToNone) {
    struct Case {
        std::string_view code;
        std::optional<engine::Key> key;
    };
    // "Keya", "KeyAB" and "Key" are near misses: only one capital letter after the prefix makes a
    // letter key. "Escape" and "Numpad5" are real codes that deliberately map to nothing.
    const std::vector<Case> cases = {
        {"KeyA", engine::Key::A},
        {"KeyN", engine::Key::N},
        {"KeyZ", engine::Key::Z},
        {"Digit0", engine::Key::Digit0},
        {"Digit9", engine::Key::Digit9},
        {"Space", engine::Key::Space},
        {"Enter", engine::Key::Enter},
        {"NumpadEnter", engine::Key::Enter},
        {"Escape", std::nullopt},
        {"Backspace", engine::Key::Backspace},
        {"ArrowLeft", engine::Key::Left},
        {"ArrowDown", engine::Key::Down},
        {"Keya", std::nullopt},
        {"KeyAB", std::nullopt},
        {"Key", std::nullopt},
        {"Numpad5", std::nullopt},
        {"ShiftLeft", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(KeyOfDomCode(c.code), c.key);
    }
}

}  // namespace
}  // namespace web
