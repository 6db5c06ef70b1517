#include "core/ToastMessage.h"

#include <memory>
#include <typeinfo>
#include <utility>

#include "core/ShortTypeName.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/LoggedValue.h"
#include "platform/services/DeviceBridge.h"

namespace KaloGame {

namespace {

bool OnAndroid() {
    // HasCurrent comes first, so Current is asked for only when an engine exists.
    return engine::Engine::HasCurrent() &&
           engine::Engine::Current().GetScreen().Platform() == engine::PlatformKind::Android;
}

}  // namespace

ToastMessage& ToastMessage::Instance() {
    return engine::Engine::Current().GetWorld().Get<ToastMessage>(
        [] { return std::unique_ptr<ToastMessage>(new ToastMessage()); });
}

void ToastMessage::Init() {
    if (!OnAndroid()) {
        return;
    }
    playerClass = &services::DeviceBridge::Instance();
    currentActivity = &playerClass->GetUiThread();
    context = &playerClass->Toasts();
}

void ToastMessage::showToastOnUiThread(std::string text) {
    if (!OnAndroid()) {
        return;
    }
    if (currentActivity == nullptr) {
        engine::Log::Warning("ToastMessage: toast dropped, Init() has not run: " + engine::LoggedValue(text));
        return;
    }
    toastString = text;
    // The runnable carries its own text: a second toast asked for before the UI thread runs must not
    // replace the first one's text. It may hold `this`: the UI thread goes with the same engine and runs
    // nothing as it goes.
    currentActivity->RunOnUiThread([this, text = std::move(text)] {
        toastString = text;
        showToast();
    });
}

void ToastMessage::showToast() {
    engine::Log::Info(ShortTypeName(typeid(*this)) + ": Running on UI thread");
    if (context != nullptr) {
        context->Show(toastString, services::ToastLength::Short);
    }
}

}  // namespace KaloGame
