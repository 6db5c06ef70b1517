/*
 * Shows device toasts through a single, lazily made object. Init must run first, as it stores the
 * pointers the other methods use; a request then posts work to the UI thread, which sets the text
 * and shows it.
 */
#include "core/ToastMessage.h"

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

std::shared_ptr<ToastMessage>& ToastMessage::Holder() {
    static std::shared_ptr<ToastMessage> instance;
    return instance;
}

ToastMessage& ToastMessage::Instance() {
    std::shared_ptr<ToastMessage>& instance = Holder();
    if (!instance) {
        // The constructor is private, so make_shared could not reach it. Shared ownership is
        // needed for the weak pointer that posted work holds.
        instance.reset(new ToastMessage());
    }
    return *instance;
}

void ToastMessage::ResetForTests() {
    Holder().reset();
}

void ToastMessage::Init() {
    if (!OnAndroid()) {
        return;
    }
    playerClass = &engine::DeviceBridge::Instance();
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
    // Copied before the capture below moves the text away.
    toastString = text;
    // The runnable carries its own text: a second toast asked for before the UI thread runs must not
    // replace the first one's text.
    currentActivity->RunOnUiThread([self = std::weak_ptr<ToastMessage>(Holder()), text = std::move(text)] {
        // Locking keeps the object alive while the toast is shown; after a reset it fails and
        // nothing happens.
        if (const std::shared_ptr<ToastMessage> toast = self.lock()) {
            // showToast reads the field, which a later request may have overwritten, so this
            // runnable's own text is put back first.
            toast->toastString = text;
            toast->showToast();
        }
    });
}

void ToastMessage::showToast() {
    engine::Log::Info(ShortTypeName(typeid(*this)) + ": Running on UI thread");
    if (context != nullptr) {
        context->Show(toastString, engine::ToastLength::Short);
    }
}

}  // namespace KaloGame
