/*
 * Splits POSIX locale names into language and country, and picks the environment variable to read
 * them from.
 */
#include "platform/services/DeviceLocale.h"

#include <array>
#include <cstdlib>

namespace services {

Locale ParseLocaleName(std::string_view name) {
    // Drops encoding and modifier: "en_US.UTF-8" becomes "en_US", then "en" and "US".
    name = name.substr(0, name.find_first_of(".@"));
    if (name.empty() || name == "C" || name == "POSIX") {
        return {};
    }
    const size_t separator = name.find('_');
    if (separator == std::string_view::npos) {
        return {std::string(name), ""};
    }
    return {std::string(name.substr(0, separator)), std::string(name.substr(separator + 1))};
}

Locale EnvironmentLocale() {
    constexpr std::array kVariables{"LC_ALL", "LC_MESSAGES", "LANG"};
    for (const char* variable : kVariables) {
        const char* value = std::getenv(variable);
        // An empty variable counts as unset, but "C" in LC_ALL ends the search with an empty
        // locale.
        if (value != nullptr && *value != '\0') {
            return ParseLocaleName(value);
        }
    }
    return {};
}

}  // namespace services
