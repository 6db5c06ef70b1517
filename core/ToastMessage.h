#pragma once

#include <string>

namespace services {
class DeviceBridge;
class ToastBridge;
class UiThread;
}  // namespace services

namespace KaloGame {

// Shows a short toast over the game. Only the Android device has toasts; elsewhere Init() and
// showToastOnUiThread() do nothing. The toast itself is shown from the phone's UI thread.
class ToastMessage {
public:
    // The running engine's, which posts its UI work to that engine's device bridge.
    static ToastMessage& Instance();

    // Android only: looks up the activity whose UI thread shows toasts, and the toast context.
    void Init();
    // Android only, after Init(): keeps the text and asks the UI thread to show it.
    void showToastOnUiThread(std::string toastString);
    // Runs on the UI thread.
    void showToast();

private:
    ToastMessage() = default;

    std::string toastString;
    services::UiThread* currentActivity = nullptr;
    services::DeviceBridge* playerClass = nullptr;
    services::ToastBridge* context = nullptr;
};

}  // namespace KaloGame
