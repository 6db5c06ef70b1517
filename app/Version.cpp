/*
 * Appends the commit in parentheses only when BuildCommit() is non-empty, so no empty brackets
 * appear.
 */
#include "app/Version.h"

namespace app {

std::string VersionText() {
    std::string text = std::string("kalogame ") + KALO_VERSION;
    if (!BuildCommit().empty()) {
        text += " (commit " + std::string(BuildCommit()) + ")";
    }
    return text;
}

}  // namespace app
