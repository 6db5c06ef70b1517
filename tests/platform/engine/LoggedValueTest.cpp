/*
 * Checks the form in which LoggedValue puts outside text into a log line: control characters
 * become visible escapes, other text including UTF-8 passes unchanged, and text over
 * kMaxLoggedValue bytes is cut with its full byte length appended.
 */
#include "platform/engine/LoggedValue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

TEST(LoggedValueTest, ControlCharactersAreEscapedAndLongValuesCutAtACharacter) {
    struct Case {
        const char* name;
        std::string value;
        std::string logged;
    };
    const std::string chinese = "加载失败";  // three bytes a character
    // Literals are split after some escapes because a hex escape takes in following hex digits,
    // and the NUL case passes its length of 5 since a plain literal would end at the NUL. In the
    // last case one byte of room is left for a three-byte character, so the cut falls before it,
    // while the reported length still counts all 12 bytes of the Chinese text.
    const std::vector<Case> cases = {
        {"plain text", "a1,a2,f1,f2,u", "a1,a2,f1,f2,u"},
        {"UTF-8 and rich-text tags", "<color=red> Resources加载失败 </color>",
         "<color=red> Resources加载失败 </color>"},
        {"line breaks and tabs", "u\n[ads]forged\r\tline", "u\\n[ads]forged\\r\\tline"},
        {"terminal escapes", "\x1b[2J\x1b]0;title\x07", "\\x1b[2J\\x1b]0;title\\x07"},
        {"delete and NUL",
         std::string("a\x7f"
                     "b\0c",
                     5),
         "a\\x7fb\\x00c"},
        {"C1 controls",
         "\xc2\x9b"
         "31m\xc2\x85",
         "\\u009b31m\\u0085"},
        {"at the limit", std::string(kMaxLoggedValue, 'x'), std::string(kMaxLoggedValue, 'x')},
        {"past the limit", std::string(kMaxLoggedValue + 1000, 'x'),
         std::string(kMaxLoggedValue, 'x') + "... (" + std::to_string(kMaxLoggedValue + 1000) + " bytes)"},
        {"cut before a character it would split", std::string(kMaxLoggedValue - 1, 'x') + chinese,
         std::string(kMaxLoggedValue - 1, 'x') + "... (" +
             std::to_string(kMaxLoggedValue - 1 + chinese.size()) + " bytes)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LoggedValue(c.value), c.logged);
    }
}

}  // namespace
}  // namespace engine
