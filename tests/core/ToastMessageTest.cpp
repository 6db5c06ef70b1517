/*
 * Follows a toast from showToastOnUiThread() through the device bridge's UI thread queue to the
 * record of shown toasts. The request only queues work and the text appears once a frame has run,
 * so the tests ask, run frames and then read the record and the log. On an Android device Init()
 * has to come first, and on the other devices tried both calls leave no trace.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/DeviceEngineTest.h"
#include "core/ToastMessage.h"
#include "platform/services/DeviceBridge.h"

namespace {

using KaloGame::ToastMessage;
using ::testing::ElementsAre;

class ToastMessageTest : public coretest::DeviceEngineTest {
protected:
    // Keeps the order of the record, so a test can compare the sequence of toasts as well as their
    // texts.
    static std::vector<std::string> ShownTexts() {
        std::vector<std::string> texts;
        for (const services::Toast& toast : services::DeviceBridge::Instance().Toasts().Shown().Entries()) {
            texts.push_back(toast.text);
        }
        return texts;
    }

    std::vector<std::string> LogTexts() const {
        std::vector<std::string> texts;
        for (const engine::LogLine& line : log->Lines()) {
            texts.push_back(line.text);
        }
        return texts;
    }
};

TEST_F(ToastMessageTest, OnAndroidTheToastIsShownFromTheUiThreadOnTheNextFrame) {
    UseDevice("android-phone");
    ToastMessage::Instance().Init();
    ToastMessage::Instance().showToastOnUiThread("hello");
    EXPECT_EQ(services::DeviceBridge::Instance().GetUiThread().PendingCount(), 1u);
    EXPECT_TRUE(ShownTexts().empty());
    Frames(1);
    EXPECT_THAT(ShownTexts(), ElementsAre("hello"));
    EXPECT_EQ(services::DeviceBridge::Instance().Toasts().Shown().Last().length,
              services::ToastLength::Short);
    // ElementsAre compares the whole log in order, so one more line written anywhere on this path
    // fails the test.
    EXPECT_THAT(LogTexts(), ElementsAre("ToastMessage: Running on UI thread", "toast: hello"));
}

TEST_F(ToastMessageTest, TwoToastsAskedForInOneFrameEachShowTheirOwnText) {
    UseDevice("android-phone");
    ToastMessage::Instance().Init();
    ToastMessage::Instance().showToastOnUiThread("first");
    ToastMessage::Instance().showToastOnUiThread("second");
    Frames(1);
    // Each request has to carry its own text until the frame runs; one shared slot would show
    // "second" twice.
    EXPECT_THAT(ShownTexts(), ElementsAre("first", "second"));
}

TEST_F(ToastMessageTest, ElsewhereThanAndroidInitAndShowDoNothing) {
    for (const char* device : {"desktop", "iphone-x"}) {
        UseDevice(device);
        ToastMessage::Instance().Init();
        ToastMessage::Instance().showToastOnUiThread("hidden");
        Frames(1);
        EXPECT_EQ(services::DeviceBridge::Instance().GetUiThread().PendingCount(), 0u) << device;
        // A frame has run by now, so the empty record and log are what show that nothing was
        // queued and then carried out.
        EXPECT_TRUE(ShownTexts().empty()) << device;
        EXPECT_TRUE(log->Lines().empty()) << device;
    }
}

TEST_F(ToastMessageTest, WithoutInitTheToastIsDroppedWithAWarning) {
    UseDevice("android-phone");
    ToastMessage::Instance().showToastOnUiThread("early");
    Frames(1);
    EXPECT_TRUE(ShownTexts().empty());
    // The warning includes the dropped text, so the log tells which toast was lost.
    EXPECT_TRUE(log->Contains("ToastMessage: toast dropped, Init() has not run: early"));
}

TEST_F(ToastMessageTest, ANewEngineDropsTheToastTheOldOneHadPending) {
    UseDevice("android-phone");
    ToastMessage::Instance().Init();
    ToastMessage::Instance().showToastOnUiThread("stale");
    // Choosing the device again replaces the engine while "stale" is still queued, as no frame has
    // run in between.
    UseDevice("android-phone");
    Frames(1);
    EXPECT_TRUE(ShownTexts().empty());
    EXPECT_EQ(services::DeviceBridge::Instance().GetUiThread().PendingCount(), 0u);
}

}  // namespace
