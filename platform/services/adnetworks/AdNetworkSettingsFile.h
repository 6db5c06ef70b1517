#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/JsonValues.h"
#include "platform/services/adnetworks/AdNetworkSettings.h"

namespace services {

inline constexpr std::string_view kAdNetworkSettingsFileName = "ad-networks.json";

// Where the ad networks' behaviour is read from, in order; each file's values replace the earlier ones
// where it gives them. An empty path is not read.
struct AdNetworkSettingsFiles {
    // resources/config/ad-networks.json: its absence is a fault.
    std::filesystem::path defaultFile;
    // The user's config folder: it may well be absent.
    std::filesystem::path userFile;
    // Named on the command line, so that its absence is a fault.
    std::filesystem::path commandLineFile;
};

// The settings the files give over the built-in ones. Every fault is logged naming the file and the
// JSON pointer of the value; a faulty value keeps what was there before it, a file that is not JSON
// changes nothing.
AdNetworkSettings LoadAdNetworkSettings(const AdNetworkSettingsFiles& files);

// One file's values over `settings`: none when the file does not exist, else every fault found, each a
// line naming the file and the JSON pointer of the value, as LoadAdNetworkSettings logs them.
std::optional<std::vector<std::string>> ApplyAdNetworkSettingsFile(const std::filesystem::path& file,
                                                                   AdNetworkSettings& settings);

// One document's values over `settings`; the faults found, with their pointers.
std::vector<engine::JsonFault> ApplyAdNetworkSettings(const nlohmann::json& document,
                                                      AdNetworkSettings& settings);

}  // namespace services
