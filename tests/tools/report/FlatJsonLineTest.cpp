/*
 * Checks a reader that takes one line of JSON, accepts it only when the whole text is a valid
 * object, and then hands out its top-level strings and string arrays by name. A lookup gives a
 * null pointer when the name is missing or its value is of another type.
 */
#include "tools/report/FlatJsonLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(FlatJsonLineTest, StringsAreDecodedAndOtherValuesPassedOver) {
    report::FlatJsonLine line;
    ASSERT_TRUE(
        line.Read(R"( {"a":"caf\u00e9 \ud83d\ude00\n\"q\"\/","n":-1.5e3,"o":{"x":[1,{"y":null}]},"t":true,)"
                  R"("parts":["game","level","7"],"mixed":["a",2],"a2":"last"} )"));
    EXPECT_EQ(*line.String("a2"), "last");
    ASSERT_NE(line.String("a"), nullptr);
    // The escape 00e9 becomes two UTF-8 bytes, and the surrogate pair d83d de00 is joined into one
    // character of four bytes.
    EXPECT_EQ(*line.String("a"), "caf\xc3\xa9 \xf0\x9f\x98\x80\n\"q\"/");
    EXPECT_EQ(line.String("n"), nullptr);
    EXPECT_EQ(line.String("missing"), nullptr);
    EXPECT_EQ(*line.Strings("parts"), (std::vector<std::string>{"game", "level", "7"}));
    EXPECT_EQ(line.Strings("mixed"), nullptr);
    EXPECT_EQ(line.Strings("a"), nullptr);
}

// What the full parser refuses (numbers past a double's range and nesting past its depth included), and
// valid JSON that is no object.
TEST(FlatJsonLineTest, RefusesWhatTheFullParserRefusesAndWhatIsNoObject) {
    const std::vector<std::string> refused = {
        "",
        "[1]",
        R"("text")",
        R"({"a":1} x)",
        R"({"a":1,})",
        R"({"a" 1})",
        R"({"a":01})",
        R"({"a":1.})",
        R"({"a":-})",
        R"({"a":1e400})",
        R"({"a":tru})",
        R"({"a":"tab	inside"})",
        R"({"a":"\x"})",
        R"({"a":"\ud83d"})",
        R"({"a":"cut)",
        R"({"a":[1,2})",
        std::string(70, '[') + std::string(70, ']'),
        R"({"a":)" + std::string(70, '[') + std::string(70, ']') + "}",
    };
    // One reader is used for all the texts, so the last two checks also show that an empty object
    // is accepted and no value for "a" lingers from an earlier read.
    report::FlatJsonLine line;
    for (const std::string& text : refused) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(line.Read(text));
    }
    EXPECT_TRUE(line.Read("{}"));
    EXPECT_EQ(line.String("a"), nullptr);
}

}  // namespace
