#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

// A folder that may hold the game content, with what it is, for the log.
struct ResourcePlace {
    std::filesystem::path folder;
    std::string origin;
};

// Where the program looks for its content, in order, from the folder the program lies in: the build
// tree's link to the content, the repository a preset's build sits in, and the share folder of the
// prefix it is installed under.
std::vector<ResourcePlace> ResourcePlaces(const std::filesystem::path& programFolder);

struct ResourceSearch {
    std::optional<ResourcePlace> found;
    // When nothing was found: every place looked in, for the player to see.
    std::string error;
};

// The first of `places` that holds the content (its skin table), else an error naming every place.
ResourceSearch FindResources(const std::vector<ResourcePlace>& places);

// KALO_RESOURCES when set, else the first place next to the running program that holds the content.
ResourceSearch DefaultResources();

}  // namespace app
