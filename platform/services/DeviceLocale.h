#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace services {

// A phone's default locale: ISO 639 language ("en") and ISO 3166 country ("US"); either may be empty.
struct Locale {
    std::string language;
    std::string country;

    bool operator==(const Locale&) const = default;
};

// Reads a POSIX locale name such as "en_US.UTF-8" or "pt_BR@euro". "C", "POSIX" and empty text have no
// language or country.
Locale ParseLocaleName(std::string_view name);

// The locale of this process's environment (LC_ALL, then LC_MESSAGES, then LANG).
Locale EnvironmentLocale();

}  // namespace services
