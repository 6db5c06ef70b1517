/*
 * Checks that JSON lines are appended to a file without damaging what is there, and that
 * successful writes are reported. OpenJsonLines prepares the stream, ending a torn last line with
 * a newline first, and AppendJsonLine then writes one object and notifies the data-written
 * listener.
 */
#include "platform/services/JsonLinesFile.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/engine/DataWrites.h"
#include "platform/engine/Log.h"
#include "support/TempFolder.h"

namespace {

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

TEST(JsonLinesFileTest, AppendingStartsOnAFreshLineWhateverTheLastSessionLeft) {
    struct Case {
        const char* name;
        std::optional<std::string> before;  // nullopt: no file yet
        std::string after;
    };
    const std::vector<Case> cases = {
        {"no file", std::nullopt, "{\"n\":2}\n"},
        {"empty file", "", "{\"n\":2}\n"},
        {"whole lines", "{\"n\":1}\n", "{\"n\":1}\n{\"n\":2}\n"},
        {"a torn last line", "{\"n\":1}\n{\"n\":", "{\"n\":1}\n{\"n\":\n{\"n\":2}\n"},
        {"one torn byte", "{", "{\n{\"n\":2}\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const testsupport::TempFolder folder("kalo-jsonl");
        const std::filesystem::path file = folder.Path() / "logs" / "events.jsonl";
        if (c.before) {
            folder.Write("logs/events.jsonl", *c.before);
        }
        {
            // The inner scope closes the stream, which flushes it, before the file is read back.
            std::ofstream stream;
            services::OpenJsonLines(stream, file);
            ASSERT_TRUE(stream.is_open());
            stream << "{\"n\":2}\n";
        }
        EXPECT_EQ(ReadAll(file), c.after);
    }
}

TEST(JsonLinesFileTest, EachLineWrittenIsReportedAndAFailedOneIsNot) {
    int reports = 0;
    engine::SetDataWrittenListener([&reports] { ++reports; });
    const testsupport::TempFolder folder("kalo-jsonl");
    const std::filesystem::path file = folder.Path() / "events.jsonl";
    std::ofstream stream;
    services::OpenJsonLines(stream, file);
    services::AppendJsonLine(stream, {{"n", 1}}, "test", file);
    services::AppendJsonLine(stream, {{"n", 2}}, "test", file);
    EXPECT_EQ(reports, 2);

    // On Linux this device can be opened but fails writes with "no space left", so the failure
    // shows up in the append, which must log one line and leave the report count at 2.
    const std::filesystem::path fullDisk = "/dev/full";
    std::ofstream full;
    services::OpenJsonLines(full, fullDisk);
    {
        const engine::ScopedLogCapture capture;
        services::AppendJsonLine(full, {{"n", 3}}, "test", fullDisk);
        EXPECT_EQ(capture->Lines().size(), 1u);
    }
    EXPECT_EQ(reports, 2);
    // The listener is global and holds a reference to the local counter, so it has to be removed
    // before the test returns.
    engine::SetDataWrittenListener({});
}

}  // namespace
