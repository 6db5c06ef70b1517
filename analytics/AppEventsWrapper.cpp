/*
 * Activates the app with the social SDK, at once when the SDK is already initialised and otherwise
 * from the callback handed to its Init.
 */
#include "analytics/AppEventsWrapper.h"

#include <exception>
#include <string>

#include "platform/engine/Log.h"
#include "platform/services/SocialSdk.h"

namespace KaloGame {

void AppEventsWrapper::Init() {
    services::SocialSdk& sdk = services::SocialSdk::Instance();
    try {
        if (sdk.IsInitialized()) {
            sdk.ActivateApp();
            return;
        }
        sdk.Init([] { SdkInitCallback(); }, [](bool isGameShown) { OnHideGame(isGameShown); });
    } catch (const std::exception& error) {
        engine::Log::Warning(std::string("social SDK: start of app events failed: ") + error.what());
    } catch (...) {
        // Catches what does not derive from std::exception, so that nothing thrown in the block
        // above leaves Init.
        engine::Log::Warning("social SDK: start of app events failed with an unknown error");
    }
}

void AppEventsWrapper::SdkInitCallback() {
    services::SocialSdk& sdk = services::SocialSdk::Instance();
    // Being called back is not proof of success, so the state is asked again before ActivateApp
    // and AppId are used.
    if (!sdk.IsInitialized()) {
        engine::Log::Warning("social SDK: failed to initialise; no app events are reported");
        return;
    }
    sdk.ActivateApp();
    engine::Log::Info("social SDK: app event reports are on the social network's analytics page of app " +
                      sdk.AppId());
}

// Kept empty by design: the game has nothing to pause or hide while the social SDK shows its screens.
void AppEventsWrapper::OnHideGame(bool /*isGameShown*/) {}

}  // namespace KaloGame
