#include "app/ConfigPaths.h"

#include <cstdlib>

namespace app {

namespace {
constexpr const char* kTuningFile = "tuning.json";

const char* NonEmptyEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : nullptr;
}
}  // namespace

std::filesystem::path DefaultTuningOverride() {
    if (const char* xdg = NonEmptyEnvironment("XDG_CONFIG_HOME")) {
        return std::filesystem::path(xdg) / "kalogame" / kTuningFile;
    }
    if (const char* home = NonEmptyEnvironment("HOME")) {
        return std::filesystem::path(home) / ".config" / "kalogame" / kTuningFile;
    }
    return {};
}

}  // namespace app
