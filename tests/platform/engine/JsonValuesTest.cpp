/*
 * Checks two kinds of text that ParseJson refuses: documents nested deeper than kMaxJsonDepth and
 * documents containing a NUL byte. Each table pairs texts with the expected result; a refusal must
 * return a message and leave the document null.
 */
#include "platform/engine/JsonValues.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// `levels` containers, each the only value of the one around it.
std::string Nested(int levels, std::string_view open, std::string_view close) {
    // Nested(2, "[", "]") gives "[[1]]", so the number of levels is the number of containers.
    std::string text;
    for (int i = 0; i < levels; ++i) {
        text += open;
    }
    text += "1";
    for (int i = 0; i < levels; ++i) {
        text += close;
    }
    return text;
}

TEST(JsonValuesTest, DocumentsNestedDeeperThanTheLimitAreRefusedWithAMessage) {
    struct Case {
        std::string name;
        std::string text;
        bool accepted;
    };
    // Arrays and objects count towards one limit. In the last case each repeat opens two
    // containers inside an outer object, which makes 2 * kMaxJsonDepth + 1 levels. A million
    // arrays would exhaust the stack of a parser that recursed once per level.
    const std::vector<Case> cases = {
        {"arrays at the limit", Nested(kMaxJsonDepth, "[", "]"), true},
        {"objects at the limit", Nested(kMaxJsonDepth, R"({"a": )", "}"), true},
        {"arrays one past the limit", Nested(kMaxJsonDepth + 1, "[", "]"), false},
        {"objects one past the limit", Nested(kMaxJsonDepth + 1, R"({"a": )", "}"), false},
        {"a million arrays", Nested(1'000'000, "[", "]"), false},
        {"mixed, deep inside a shallow member",
         R"({"ok": 1, "deep": )" + Nested(kMaxJsonDepth, R"([{"b": )", "}]") + "}", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nlohmann::json document;
        const std::optional<std::string> error = ParseJson(c.text, document);
        if (c.accepted) {
            EXPECT_FALSE(error) << *error;
            EXPECT_FALSE(document.is_null());
        } else {
            ASSERT_TRUE(error);
            EXPECT_EQ(*error,
                      "invalid JSON: nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
            EXPECT_TRUE(document.is_null()) << "nothing of a refused document is kept";
        }
    }
}

// JSON never holds a raw NUL, and the parser would stop at one and ignore what follows.
TEST(JsonValuesTest, ANulByteAnywhereIsRefusedNamingWhereItIs) {
    struct Case {
        std::string name;
        std::string text;
        std::string error;
    };
    using namespace std::string_literals;
    const std::vector<Case> cases = {
        {"after a whole document", "{\"a\": 1}\0{\"a\": 2}"s, "at line 1, column 9"},
        {"alone", "\0"s, "at line 1, column 1"},
        {"inside a string", "[\"a\0b\"]"s, "at line 1, column 4"},
        {"on a later line", "{\n  \"a\": 1\n}\n\0garbage"s, "at line 4, column 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting from 5 shows that a refusal resets the document and does not merely leave it
        // untouched.
        nlohmann::json document = 5;
        const std::optional<std::string> error = ParseJson(c.text, document);
        ASSERT_TRUE(error);
        EXPECT_EQ(*error, "invalid JSON: a NUL byte " + c.error);
        EXPECT_TRUE(document.is_null());
    }
}

}  // namespace
}  // namespace engine
