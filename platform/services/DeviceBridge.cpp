/*
 * Answers locale and region questions from three sources: a fixed locale, the environment, and the
 * engine's screen region, with the country override applied last. The bridge lives in the current
 * engine's world, so an engine must be current.
 */
#include "platform/services/DeviceBridge.h"

#include <utility>

#include "platform/engine/Engine.h"

namespace services {

namespace {
// Used when the environment names no language ("C", "POSIX" or unset), as a phone always has one.
constexpr std::string_view kFallbackLanguage = "en";

Locale EnvironmentDefaultLocale() {
    Locale locale = EnvironmentLocale();
    if (locale.language.empty()) {
        locale.language = kFallbackLanguage;
    }
    // The screen's region replaces the environment's country: "de_AT" with region "US" gives "de"
    // and "US".
    locale.country = engine::Engine::Current().GetScreen().Region();
    return locale;
}
}  // namespace

DeviceBridge& DeviceBridge::Instance() {
    // The constructor is private, so make_unique could not call it.
    return engine::Engine::Current().GetWorld().Get<DeviceBridge>(
        [] { return std::unique_ptr<DeviceBridge>(new DeviceBridge()); });
}

std::optional<Locale> DeviceBridge::DefaultLocale() const {
    // A locale fixed to nullopt stays nullopt, and the override does not create one.
    std::optional<Locale> locale = m_localeFixed ? m_fixedLocale : EnvironmentDefaultLocale();
    if (locale && m_countryOverride) {
        locale->country = *m_countryOverride;
    }
    return locale;
}

std::string DeviceBridge::SystemRegion() const {
    return m_countryOverride.value_or(EnvironmentLocale().country);
}

void DeviceBridge::SetDefaultLocale(std::optional<Locale> locale) {
    m_localeFixed = true;
    m_fixedLocale = std::move(locale);
}

}  // namespace services
