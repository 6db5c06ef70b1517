#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/services/DeviceLocale.h"
#include "platform/services/ToastBridge.h"
#include "platform/services/UiThread.h"
#include "platform/services/UrlOpener.h"
#include "platform/services/VibratorBridge.h"

namespace services {

// Stand-in for the phone's native bridges: default locale, the UI thread and its toasts, the
// open-URL operation and the vibrator. One per engine, as one device runs one game:
//   services::DeviceBridge::Instance().OpenUrl("https://...");
// Main thread only.
class DeviceBridge {
public:
    static DeviceBridge& Instance();

    // A fixed locale, or nullopt, set by SetDefaultLocale; otherwise the language of the environment
    // and the country of the engine's device profile.
    // A country override replaces the country of any locale there is.
    std::optional<Locale> DefaultLocale() const;
    void SetDefaultLocale(std::optional<Locale> locale);

    // The country of the system's region on a desktop: the override, else the environment locale's.
    std::string SystemRegion() const;
    // A country (ISO 3166, "DE") that wins over the environment and the device profile everywhere the
    // bridge reports one; nullopt lets them speak again.
    void SetCountryOverride(std::optional<std::string> country) { m_countryOverride = std::move(country); }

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
    std::optional<std::string> m_countryOverride;
};

}  // namespace services
