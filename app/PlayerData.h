#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace app {

// Everything the game keeps about the player in a data folder: the profile (prefs.db, with its table of
// unreadable values and the consent record), the analytics, event and mediation logs, and the files a
// replay wrote. The game log and every other file of the folder are not the player's data.

// The player's data as one document. On a file that cannot be read, `error` names it.
nlohmann::json ExportPlayerData(const std::filesystem::path& dataDirectory, std::string& error);

// Removes the player's data from the folder and returns the paths removed; on a failure `error` names the
// file, and what was removed before stays in the list. Afterwards the game starts as on a first run.
std::vector<std::filesystem::path> RemovePlayerData(const std::filesystem::path& dataDirectory,
                                                    std::string& error);

}  // namespace app
