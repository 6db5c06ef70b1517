#include "app/ResourceFolder.h"

#include <cstdlib>
#include <string_view>
#include <system_error>

#include "platform/engine/LoggedValue.h"

namespace app {

namespace {
// Every content folder has the skin table; a folder without it is some other "resources".
constexpr std::string_view kContentMarker = "Table/skin.0.json";

// The folder of the running program, links resolved; empty when the system does not say.
std::filesystem::path ProgramFolder() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : program.parent_path();
}
}  // namespace

std::vector<ResourcePlace> ResourcePlaces(const std::filesystem::path& programFolder) {
    // The program is <build>/app/kalogame in a build tree and <prefix>/bin/kalogame once installed.
    const std::filesystem::path above = programFolder.parent_path();
    return {
        {(above / "resources").lexically_normal(), "build tree"},
        {(above.parent_path().parent_path() / "resources").lexically_normal(), "repository"},
        {(above / "share" / "kalogame").lexically_normal(), "installed"},
    };
}

ResourceSearch FindResources(const std::vector<ResourcePlace>& places) {
    std::string looked;
    for (const ResourcePlace& place : places) {
        std::error_code error;
        if (std::filesystem::is_regular_file(place.folder / kContentMarker, error)) {
            return {place, ""};
        }
        looked += (looked.empty() ? "" : ", ") + engine::LoggedPath(place.folder);
    }
    return {std::nullopt,
            "no game content found (looked in " + looked + "); give its folder with --resources DIR"};
}

ResourceSearch DefaultResources() {
    if (const char* overridden = std::getenv("KALO_RESOURCES");
        overridden != nullptr && *overridden != '\0') {
        return {ResourcePlace{overridden, "KALO_RESOURCES"}, ""};
    }
    const std::filesystem::path programFolder = ProgramFolder();
    if (programFolder.empty()) {
        return {std::nullopt,
                "cannot tell where the program lies; give the game content's folder with --resources DIR"};
    }
    return FindResources(ResourcePlaces(programFolder));
}

}  // namespace app
