/*
 * Checks how ReadJsonLine cuts a stream into lines and says how each one ended. The helper reads a
 * text until its end or a line that is too long, and the table test compares the collected pairs
 * with the expected ones.
 */
#include "platform/engine/JsonLines.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using engine::JsonLine;

// Every line ReadJsonLine gives for `text`, with how it ended, up to the end or the first line too long.
std::vector<std::pair<JsonLine, std::string>> Lines(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::pair<JsonLine, std::string>> lines;
    // One string serves all the reads, so the empty text expected with End shows that the previous
    // line does not linger in it.
    std::string line;
    for (JsonLine read = engine::ReadJsonLine(in, line);; read = engine::ReadJsonLine(in, line)) {
        lines.emplace_back(read, line);
        // The final state is recorded before this return, so each expected list finishes with End
        // or TooLong.
        if (read == JsonLine::End || read == JsonLine::TooLong) {
            return lines;
        }
    }
}

TEST(JsonLinesTest, LinesAreSplitAtLineBreaksAndNoneIsTakenPastTheLimit) {
    const std::string longest(engine::kMaxJsonLineBytes, 'x');
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::pair<JsonLine, std::string>> lines;
    };
    // The break is not part of the line. Texts with a NUL carry explicit lengths, 5 and 4 bytes
    // here, because a plain literal would stop at the NUL. A line that is too long gives its first
    // kMaxJsonLineBytes bytes: the "y" is left out, as are the last 5 of the NUL bytes.
    const std::vector<Case> cases = {
        {"nothing", "", {{JsonLine::End, ""}}},
        {"two whole lines",
         "{}\n[1]\n",
         {{JsonLine::Whole, "{}"}, {JsonLine::Whole, "[1]"}, {JsonLine::End, ""}}},
        {"an empty line", "\n", {{JsonLine::Whole, ""}, {JsonLine::End, ""}}},
        {"a last line without its break",
         "{}\n{\"a\"",
         {{JsonLine::Whole, "{}"}, {JsonLine::Unended, "{\"a\""}, {JsonLine::End, ""}}},
        {"NUL bytes are kept",
         std::string("{}\0x\n", 5),
         {{JsonLine::Whole, std::string("{}\0x", 4)}, {JsonLine::End, ""}}},
        {"a line at the limit", longest + "\n", {{JsonLine::Whole, longest}, {JsonLine::End, ""}}},
        {"a line past the limit", longest + "y\n", {{JsonLine::TooLong, longest}}},
        {"no line break at all",
         std::string(engine::kMaxJsonLineBytes + 5, '\0'),
         {{JsonLine::TooLong, std::string(engine::kMaxJsonLineBytes, '\0')}}},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.name);
        EXPECT_EQ(Lines(entry.text), entry.lines);
    }
}

}  // namespace
