/*
 * Runs the same tests over Log, LogWarning and LogError, which share one signature, so each check
 * has to hold for all three. A message is checked where it lands: as a line in the engine log
 * behind the "[ads]" prefix and, with the debug switch on, as a toast recorded by the device
 * bridge. The switch is static state on Logger and would outlive a test, so the fixture's
 * destructor turns it off again.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "core/DeviceEngineTest.h"
#include "core/Logger.h"
#include "core/ToastMessage.h"
#include "platform/engine/LoggedValue.h"
#include "platform/services/DeviceBridge.h"
#include "support/CaseName.h"

namespace {

using engine::LogLevel;
using KaloGame::Logger;
using KaloGame::ToastMessage;
using ::testing::ElementsAre;

using LogMethod = void (*)(const Logger::Message&);

struct LoggerCase : testsupport::NamedCase {
    LogMethod method;
};

class LoggerTest : public coretest::DeviceEngineTest, public ::testing::WithParamInterface<LoggerCase> {
protected:
    ~LoggerTest() override { Logger::SetDebugForTests(false); }

    // Android profile, toast facility prepared as the ad manager does at start-up.
    void PrepareToasts() {
        UseDevice("android-phone");
        ToastMessage::Instance().Init();
        // Lines logged up to here are dropped, so a later count of "[ads]" lines sees only the
        // test's own calls.
        log.Clear();
    }
};

TEST_P(LoggerTest, EveryMethodWritesTheTagAndTheMessageAtInfoLevel) {
    GetParam().method("banner loaded: a1");
    GetParam().method(std::string("code ") + std::to_string(3));
    GetParam().method(std::runtime_error("no fill"));
    GetParam().method(nullptr);
    ASSERT_EQ(log->Lines().size(), 4u);
    // Warnings and errors are held to Info as well, so the engine's log level does not tell the
    // three methods apart.
    for (const engine::LogLine& line : log->Lines()) {
        EXPECT_EQ(line.level, LogLevel::Info) << line.text;
    }
    EXPECT_EQ(log->Lines()[0].text, "[ads]banner loaded: a1");
    EXPECT_EQ(log->Lines()[1].text, "[ads]code 3");
    EXPECT_EQ(log->Lines()[2].text, "[ads]no fill");
    EXPECT_EQ(log->Lines()[3].text, "[ads]");
}

TEST_P(LoggerTest, AMessageFromOutsideStaysOneLineWithoutControlCharactersAndIsCut) {
    GetParam().method("SortBanner: u\x1b[2J\n[ads]forged line");
    GetParam().method(std::runtime_error("not an object: " + std::string(5000, '[')));
    ASSERT_EQ(log->Lines().size(), 2u);
    // The escape byte and the newline come out as visible text, which keeps the forged second
    // "[ads]" inside the first line.
    EXPECT_EQ(log->Lines()[0].text, "[ads]SortBanner: u\\x1b[2J\\n[ads]forged line");
    EXPECT_EQ(log->Lines()[1].text,
              "[ads]" + engine::LoggedValue("not an object: " + std::string(5000, '[')));
    // The input is 15 + 5000 characters long; the bound shows that it was cut without fixing the
    // exact length.
    EXPECT_LT(log->Lines()[1].text.size(), 300u);
}

TEST_P(LoggerTest, WithDebugOnEachMessageIsAlsoAToastOnTheNextFrame) {
    PrepareToasts();
    Logger::SetDebugForTests(true);
    GetParam().method("interstitial shown");
    // The toast is only queued at this point, and nothing is recorded until a frame has run.
    EXPECT_TRUE(services::DeviceBridge::Instance().Toasts().Shown().Empty());
    Frames(1);
    ASSERT_EQ(services::DeviceBridge::Instance().Toasts().Shown().Total(), 1u);
    EXPECT_EQ(services::DeviceBridge::Instance().Toasts().Shown().Last().text, "interstitial shown");
}

TEST_P(LoggerTest, WithDebugOffOrNoMessageNoToastIsShown) {
    PrepareToasts();
    GetParam().method("quiet");
    Logger::SetDebugForTests(true);
    GetParam().method(nullptr);
    Frames(2);
    EXPECT_TRUE(services::DeviceBridge::Instance().Toasts().Shown().Empty());
    // Both calls still reach the log, as "[ads]quiet" and a bare "[ads]"; only the toast is
    // withheld.
    EXPECT_EQ(log->Count("[ads]"), 2u);
}

INSTANTIATE_TEST_SUITE_P(Methods, LoggerTest,
                         ::testing::Values(LoggerCase{"Log", &Logger::Log},
                                           LoggerCase{"LogWarning", &Logger::LogWarning},
                                           LoggerCase{"LogError", &Logger::LogError}),
                         testsupport::CaseName{});

}  // namespace
