/*
 * Imitates a social SDK whose initialisation completes some frames after it is requested. Init
 * schedules CompleteInit through m_calls, which sets m_initialized and then runs the caller's
 * callback; ActivateApp counts only once that flag is set. Settings are loaded on first use and
 * kept, and they decide whether Init throws, how long it takes and whether it succeeds.
 */
#include "platform/services/SocialSdk.h"

#include <array>
#include <exception>
#include <stdexcept>
#include <string_view>

#include "platform/engine/Engine.h"
#include "platform/engine/JsonAsset.h"
#include "platform/engine/JsonValues.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/services/QuotedText.h"
#include "platform/services/SettingsFields.h"

namespace services {

namespace {
constexpr std::string_view kSettingsPath = "config/social";
constexpr std::string_view kSettingsFile = "config/social.json";

SocialSdkSettings LoadSettings(engine::Resources& resources) {
    SocialSdkSettings settings;
    const std::shared_ptr<const engine::JsonAsset> asset = resources.Load<engine::JsonAsset>(kSettingsPath);
    if (!asset) {
        return settings;
    }
    if (!asset->json.is_object()) {
        engine::Log::Error(engine::FormatFault(kSettingsFile, {"", "expected an object"}));
        return settings;
    }
    static constexpr std::array<std::string_view, 4> kKnown = {"appId", "initFrames", "failInit",
                                                               "throwOnInit"};
    if (const std::optional<std::string> unknown = engine::FindUnknownKey(asset->json, kKnown)) {
        engine::Log::Error(engine::FormatFault(kSettingsFile, {"", "unknown key " + QuotedText(*unknown)}));
    }
    ReadSetting(asset->json, kSettingsFile, "appId", settings.appId);
    ReadSetting(asset->json, kSettingsFile, "initFrames", settings.initFrames);
    ReadSetting(asset->json, kSettingsFile, "failInit", settings.failInit);
    ReadSetting(asset->json, kSettingsFile, "throwOnInit", settings.throwOnInit);
    return settings;
}
}  // namespace

SocialSdk& SocialSdk::Instance() {
    // The constructor is private, so std::make_unique could not call it; the lambda can, being
    // inside a member function.
    return engine::Engine::Current().GetWorld().Get<SocialSdk>(
        [] { return std::unique_ptr<SocialSdk>(new SocialSdk()); });
}

SocialSdk::SocialSdk() = default;
SocialSdk::~SocialSdk() = default;

const SocialSdkSettings& SocialSdk::Settings() const {
    // Settings given through SetSettingsForTests before the first use fill the optional, so the
    // resource is then never read.
    if (!m_settings) {
        m_settings = LoadSettings(engine::Engine::Current().GetResources());
    }
    return *m_settings;
}

void SocialSdk::Init(std::function<void()> onInitComplete, std::function<void(bool)> /*onHideUnity*/) {
    const SocialSdkSettings& settings = Settings();
    // Throws before the pending calls are cleared, so the completion of an earlier Init stays
    // scheduled.
    if (settings.throwOnInit) {
        throw std::runtime_error("social SDK: Init failed: the app is not configured");
    }
    // A second Init starts the count again and answers only its own callback.
    m_calls.Clear();
    // The extra frame makes initFrames the number of frames in between: with 3, an Init in frame
    // 10 completes in frame 14, after 11, 12 and 13.
    m_calls.AfterFrames(settings.initFrames + 1,
                        [this, callback = std::move(onInitComplete)] { CompleteInit(callback); });
}

void SocialSdk::CompleteInit(const std::function<void()>& onInitComplete) {
    // Without a callback the SDK waits for one, and is not initialised until it has it.
    if (!onInitComplete) {
        return;
    }
    // Set before the callback runs, so that the callback can already call ActivateApp and be
    // counted. With failInit the callback still runs but finds the SDK not initialised.
    m_initialized = !Settings().failInit;
    try {
        // A standard exception from the callback is logged here instead of passing up into
        // MainThreadCalls::OnFrame.
        onInitComplete();
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("social SDK: the init callback failed: ") + error.what());
    }
}

// An activation that comes too early is dropped, not kept for later; the caller has to repeat it
// after initialisation.
void SocialSdk::ActivateApp() {
    if (!m_initialized) {
        engine::Log::Warning("social SDK: ActivateApp ignored: the SDK is not initialised");
        return;
    }
    ++m_activations;
}

std::string SocialSdk::AppId() const {
    return Settings().appId;
}

void SocialSdk::SetSettingsForTests(const SocialSdkSettings& settings) {
    m_settings = settings;
}

}  // namespace services
