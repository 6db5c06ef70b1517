#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Log.h"

namespace app {

// What the program does: play the game, check the content under the resource folder, report on the
// analytics event log, show how the ad mediation starts and orders its networks, or give out or remove
// the player's data, and exit.
enum class Command { Play, ValidateContent, AnalyticsReport, AdsDebug, PrivacyExport, PrivacyDelete };

struct Options {
    Command command = Command::Play;
    std::filesystem::path dataDirectory;
    std::filesystem::path resourceDirectory;
    // Where the content folder came from, for the log: "--resources", "KALO_RESOURCES", "build tree",
    // "repository" or "installed".
    std::string resourceOrigin;
    std::optional<uint32_t> seed;
    bool headless = false;
    std::optional<int64_t> frames;
    // Where the last frame is written as a PNG; empty for none.
    std::filesystem::path screenshot;
    // The lowest level shown on the terminal; the log file keeps everything from info up.
    engine::LogLevel logLevel = engine::LogLevel::Warning;
    std::string device = "desktop";
    // Tuning values that win over the defaults and the user's config folder; empty when not given.
    std::filesystem::path tuningFile;
    // The remote configuration server's values; empty: the user's config folder's remote-config.json.
    std::filesystem::path remoteConfigFile;
    // The device's country (ISO 3166, upper case), in place of the system's region and the device's.
    std::optional<std::string> country;
    // How the ad network stand-ins behave, over resources/config and the user's config folder; empty when
    // not given.
    std::filesystem::path adNetworksFile;
    // ads-debug: then follow the waterfall walks of an autoplayed headless run of `levels` levels.
    bool adsWatch = false;
    // Stands for the user's config folder when not empty: a replay reads its recorded files from there.
    std::filesystem::path configDirectory;
    // Where this run is recorded, for --replay; empty for none.
    std::filesystem::path recordFile;
    // A recording to play again instead of taking input; empty for none.
    std::filesystem::path replayFile;
    // The autopilot plays from the stored level on until this many levels are won.
    bool autoplay = false;
    int levels = 1;
    // With --autoplay: turn down the skin offers instead of watching their videos.
    bool declineOffers = false;
    // With --autoplay: what the autopilot answers on the consent panel, "accept" or "reject".
    std::string consent = "accept";
    // analytics-report: the event logs or folders of logs (none: the data folder's log), the page (empty:
    // next to the first log) and the JSON figures (empty: none).
    std::vector<std::filesystem::path> analyticsLogs;
    std::filesystem::path analyticsPage;
    std::filesystem::path analyticsJson;
    // privacy export: the file the document is written to; empty: stdout.
    std::filesystem::path privacyOut;
};

struct ParseResult {
    Options options;
    // Set when the program should stop at once: after --help, --version or a bad argument.
    std::optional<int> exitCode;
    std::string message;
};

ParseResult ParseOptions(int argc, const char* const* argv);

// $XDG_DATA_HOME/kalogame, else ~/.local/share/kalogame.
std::filesystem::path DefaultDataDirectory();

}  // namespace app
