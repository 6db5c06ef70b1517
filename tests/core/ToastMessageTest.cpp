/*
 * A toast is queued for the UI thread by showToastOnUiThread, and the next frame runs the queue,
 * which logs and shows it. This happens on Android and after Init; in other cases the request ends
 * without a toast. The tests read both ends of that path: the pending count of the bridge and its
 * record of shown toasts.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/DeviceEngineTest.h"
#include "core/ToastMessage.h"

namespace {

using KaloGame::ToastMessage;
using ::testing::ElementsAre;

class ToastMessageTest : public coretest::DeviceEngineTest {
protected:
    // The instance is shared by the whole program, so an Init done in one test must not reach the
    // next.
    ~ToastMessageTest() override { ToastMessage::ResetForTests(); }

    std::vector<std::string> ShownTexts() const {
        std::vector<std::string> texts;
        for (const engine::Toast& toast : bridge->Toasts().Shown().Entries()) {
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
    EXPECT_EQ(bridge->GetUiThread().PendingCount(), 1u);
    EXPECT_TRUE(ShownTexts().empty());
    Frames(1);
    EXPECT_THAT(ShownTexts(), ElementsAre("hello"));
    EXPECT_EQ(bridge->Toasts().Shown().Last().length, engine::ToastLength::Short);
    // The whole log is compared, so a single extra line fails the test.
    EXPECT_THAT(LogTexts(), ElementsAre("ToastMessage: Running on UI thread", "toast: hello"));
}

TEST_F(ToastMessageTest, TwoToastsAskedForInOneFrameEachShowTheirOwnText) {
    UseDevice("android-phone");
    ToastMessage::Instance().Init();
    ToastMessage::Instance().showToastOnUiThread("first");
    // Both requests are queued before either runs, so each must carry its own text. A text kept in
    // one shared place would show "second" twice.
    ToastMessage::Instance().showToastOnUiThread("second");
    Frames(1);
    EXPECT_THAT(ShownTexts(), ElementsAre("first", "second"));
}

TEST_F(ToastMessageTest, ElsewhereThanAndroidInitAndShowDoNothing) {
    for (const char* device : {"desktop", "iphone-x"}) {
        UseDevice(device);
        ToastMessage::Instance().Init();
        ToastMessage::Instance().showToastOnUiThread("hidden");
        Frames(1);
        EXPECT_EQ(bridge->GetUiThread().PendingCount(), 0u) << device;
        EXPECT_TRUE(ShownTexts().empty()) << device;
        EXPECT_TRUE(log->Lines().empty()) << device;
        // Without this the second device would start with the instance that the first one used.
        ToastMessage::ResetForTests();
    }
}

TEST_F(ToastMessageTest, WithoutInitTheToastIsDroppedWithAWarning) {
    UseDevice("android-phone");
    ToastMessage::Instance().showToastOnUiThread("early");
    Frames(1);
    EXPECT_TRUE(ShownTexts().empty());
    EXPECT_TRUE(log->Contains("ToastMessage: toast dropped, Init() has not run: early"));
}

TEST_F(ToastMessageTest, ResetBeforeTheUiThreadRunsDropsThePendingToast) {
    UseDevice("android-phone");
    ToastMessage::Instance().Init();
    ToastMessage::Instance().showToastOnUiThread("stale");
    // The request is already queued at this point, so the reset has to keep it from showing, and
    // the queue must still be empty after the frame.
    ToastMessage::ResetForTests();
    Frames(1);
    EXPECT_TRUE(ShownTexts().empty());
    EXPECT_EQ(bridge->GetUiThread().PendingCount(), 0u);
}

}  // namespace
