/*
 * Feeds text in pieces to ChildOutputLines and compares the Info texts it logs, in order, with the
 * expected ones. One parameterised test runs the cases, and Finish follows the last piece so that
 * a final line without a newline is logged too. The cases cover lines split across pieces, empty
 * lines, an overlong line and too many lines.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/services/ChildOutputLines.h"
#include "support/CaseName.h"

namespace {

using services::ChildOutputLines;
using ::testing::ElementsAreArray;

struct OutputCase : testsupport::NamedCase {
    // Fed in these pieces, then finished.
    std::vector<std::string> pieces;
    // Exact Info texts in order, tag included; an empty list means nothing may be logged at that
    // level.
    std::vector<std::string> logged;
};

class ChildOutputLinesTest : public ::testing::TestWithParam<OutputCase> {};

TEST_P(ChildOutputLinesTest, LogsBoundedTaggedLines) {
    const engine::ScopedLogCapture log;
    ChildOutputLines lines("opener");
    for (const std::string& piece : GetParam().pieces) {
        lines.Feed(piece);
    }
    lines.Finish();
    EXPECT_THAT(log->TextsAt(engine::LogLevel::Info), ElementsAreArray(GetParam().logged));
}

std::vector<std::string> Numbered(size_t count, const std::string& prefix) {
    std::vector<std::string> out;
    for (size_t n = 0; n < count; ++n) {
        out.push_back(prefix + std::to_string(n));
    }
    return out;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    return text;
}

std::vector<OutputCase> Cases() {
    // Fifty bytes too long. Its case feeds 100 bytes first and the rest later, and still expects
    // one cut at kMaxLineBytes.
    const std::string longLine(ChildOutputLines::kMaxLineBytes + 50, 'x');
    // Five lines beyond the bound: the first kMaxLines are logged, and the five left over share
    // the single notice appended below.
    const std::vector<std::string> many = Numbered(ChildOutputLines::kMaxLines + 5, "line ");
    std::vector<std::string> manyLogged = Numbered(ChildOutputLines::kMaxLines, "opener: line ");
    manyLogged.push_back("opener: further output is not logged");
    return {
        {{"LinesSplitAcrossReads"},
         {"one\ntw", "o\r\nthr", "ee"},
         {"opener: one", "opener: two", "opener: three"}},
        {{"EmptyLinesStay"}, {"a\n\nb\n"}, {"opener: a", "opener: ", "opener: b"}},
        {{"NothingWritten"}, {}, {}},
        {{"ALongLineIsCutAndItsRestDropped"},
         {longLine.substr(0, 100), longLine.substr(100) + "\nafter\n"},
         {"opener: " + std::string(ChildOutputLines::kMaxLineBytes, 'x') + " [cut]", "opener: after"}},
        {{"ManyLinesStopAtTheBoundWithOneNotice"}, {Joined(many)}, manyLogged},
    };
}

INSTANTIATE_TEST_SUITE_P(Outputs, ChildOutputLinesTest, ::testing::ValuesIn(Cases()),
                         testsupport::CaseName{});

}  // namespace
