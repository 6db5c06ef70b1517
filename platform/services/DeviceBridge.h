#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/services/DeviceLocale.h"
#include "platform/services/ToastBridge.h"
#include "platform/services/UiThread.h"
#include "platform/services/UrlOpener.h"
#include "platform/services/VibratorBridge.h"

namespace engine {

// Stand-in for the phone's native bridges: default locale, the UI thread and its toasts, the
// open-URL operation and the vibrator. One per process, like the device it stands for:
//   engine::DeviceBridge::Instance().OpenUrl("https://...");
// Main thread only.
class DeviceBridge {
public:
    static DeviceBridge& Instance();
    // Forgets every record, pending UI work, a fixed locale and the URL launcher.
    static void ResetForTests();

    // A fixed locale, or nullopt, set by SetDefaultLocale; otherwise the language of the environment
    // and the country of the running engine's device profile (the environment's without an engine).
    std::optional<Locale> DefaultLocale() const;
    void SetDefaultLocale(std::optional<Locale> locale);

    UiThread& GetUiThread() { return m_uiThread; }
    ToastBridge& Toasts() { return m_toasts; }
    UrlOpener& Urls() { return m_urls; }
    VibratorBridge& Vibrator() { return m_vibrator; }

    bool OpenUrl(std::string_view url) { return m_urls.Open(url); }

private:
    DeviceBridge() = default;

    UiThread m_uiThread;
    ToastBridge m_toasts;
    UrlOpener m_urls;
    VibratorBridge m_vibrator;
    bool m_localeFixed = false;
    std::optional<Locale> m_fixedLocale;
};

}  // namespace engine
