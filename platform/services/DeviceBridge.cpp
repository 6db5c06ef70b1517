#include "platform/services/DeviceBridge.h"

#include <utility>

#include "platform/engine/Engine.h"

namespace engine {

namespace {
// Used when the environment names no language ("C", "POSIX" or unset), as a phone always has one.
constexpr std::string_view kFallbackLanguage = "en";
}  // namespace

DeviceBridge& DeviceBridge::Instance() {
    static DeviceBridge bridge;
    return bridge;
}

void DeviceBridge::ResetForTests() {
    DeviceBridge& bridge = Instance();
    bridge.m_uiThread.Clear();
    bridge.m_toasts.Clear();
    bridge.m_urls.Clear();
    bridge.m_vibrator.Clear();
    bridge.m_localeFixed = false;
    bridge.m_fixedLocale.reset();
}

std::optional<Locale> DeviceBridge::DefaultLocale() const {
    if (m_localeFixed) {
        return m_fixedLocale;
    }
    Locale locale = EnvironmentLocale();
    if (locale.language.empty()) {
        locale.language = kFallbackLanguage;
    }
    if (Engine::HasCurrent()) {
        locale.country = Engine::Current().GetScreen().Region();
    }
    return locale;
}

void DeviceBridge::SetDefaultLocale(std::optional<Locale> locale) {
    m_localeFixed = true;
    m_fixedLocale = std::move(locale);
}

}  // namespace engine
