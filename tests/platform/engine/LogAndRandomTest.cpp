/*
 * Tests the log through two kinds of sink, an in-memory capture and a file, and the random
 * generator through its seed and its range ends. The minimum log level, the sink list and the
 * random state are reached through static calls, so each test puts back or sets anew what it
 * depends on.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "platform/engine/Log.h"
#include "platform/engine/Random.h"

namespace {

using engine::Log;
using engine::LogLevel;
using engine::Random;

TEST(LogTest, CaptureKeepsExactUtf8AndRichTextTags) {
    engine::ScopedLogCapture capture;
    Log::Error("<color=red> Resources加载失败 </color>");
    ASSERT_EQ(capture->Lines().size(), 1u);
    EXPECT_EQ(capture->Lines()[0].text, "<color=red> Resources加载失败 </color>");
    EXPECT_EQ(capture->Lines()[0].level, LogLevel::Error);
}

TEST(LogTest, MinimumLevelDropsLowerLines) {
    engine::ScopedLogCapture capture;
    const LogLevel previous = Log::MinimumLevel();
    Log::SetMinimumLevel(LogLevel::Warning);
    Log::Info("hidden");
    Log::Warning("shown");
    // Restored before the assertions, since a failed ASSERT returns from the test and would leave
    // the raised level for later tests.
    Log::SetMinimumLevel(previous);
    ASSERT_EQ(capture->Lines().size(), 1u);
    EXPECT_EQ(capture->Lines()[0].text, "shown");
}

TEST(LogTest, FileSinkAppendsEveryLineAtOnce) {
    // The process id keeps test runs that go on at the same time out of each other's folder.
    const auto folder = std::filesystem::temp_directory_path() / ("kalo-log-" + std::to_string(::getpid()));
    const auto path = folder / "game.log";
    // Nothing here creates the folder, so the sink has to do that itself for IsOpen to hold.
    auto sink = std::make_shared<engine::FileLogSink>(path);
    ASSERT_TRUE(sink->IsOpen());
    Log::AddSink(sink);
    Log::Info("Pass Level :7");
    // Read before the sink closes: each line is flushed as it is written.
    std::ifstream in(path);
    std::stringstream content;
    content << in.rdbuf();
    Log::RemoveSink(sink);
    EXPECT_NE(content.str().find("[info] Pass Level :7\n"), std::string::npos);
    std::filesystem::remove_all(folder);
}

TEST(LogTest, ParsesLevelNames) {
    LogLevel level = LogLevel::Info;
    EXPECT_TRUE(engine::ParseLogLevel("error", level));
    EXPECT_EQ(level, LogLevel::Error);
    EXPECT_FALSE(engine::ParseLogLevel("verbose", level));
    // A name that is not known leaves the output as it was.
    EXPECT_EQ(level, LogLevel::Error);
}

TEST(RandomTest, SameSeedGivesSameSequence) {
    Random::Seed(417);
    const float a = Random::Value();
    const int b = Random::Range(100, 1000);
    Random::Seed(417);
    // The same calls in the same order are needed, as each draw advances the generator.
    EXPECT_EQ(Random::Value(), a);
    EXPECT_EQ(Random::Range(100, 1000), b);
}

TEST(RandomTest, RangesHonourTheirEnds) {
    Random::Seed(1);
    bool sawLowInt = false;
    bool sawHighInt = false;
    // Of three equally likely values, missing one in 5000 draws is practically impossible, and the
    // fixed seed makes the outcome repeatable.
    for (int i = 0; i < 5000; ++i) {
        const int whole = Random::Range(0, 3);
        EXPECT_GE(whole, 0);
        EXPECT_LT(whole, 3) << "the upper end of the integer range is excluded";
        sawLowInt |= whole == 0;
        sawHighInt |= whole == 2;
        const float value = Random::Range(-1.0f, 1.0f);
        EXPECT_GE(value, -1.0f);
        EXPECT_LE(value, 1.0f);
    }
    EXPECT_TRUE(sawLowInt && sawHighInt);
    // With equal ends there is nothing below the excluded upper end, and the low end is returned.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(2.0f, 2.0f), 2.0f);
}

}  // namespace
