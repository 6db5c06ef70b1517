#include "app/Options.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <limits>
#include <sstream>

#include "platform/engine/Screen.h"

namespace app {

std::filesystem::path DefaultDataDirectory() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        return std::filesystem::path(xdg) / "kalogame";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / "kalogame";
    }
    return std::filesystem::current_path() / "kalogame-data";
}

namespace {
std::filesystem::path DefaultResourceDirectory() {
    if (const char* overridden = std::getenv("KALO_RESOURCES");
        overridden != nullptr && *overridden != '\0') {
        return overridden;
    }
    return KALO_SOURCE_RESOURCES;
}

std::string DeviceList() {
    std::string ids;
    for (const engine::DeviceProfile& profile : engine::DeviceProfiles()) {
        ids += ids.empty() ? "" : ", ";
        ids += profile.id;
    }
    return ids;
}

// Two ASCII letters, as ISO 3166 writes a country.
CLI::Validator CountryCode() {
    return CLI::Validator(
        [](const std::string& code) -> std::string {
            const bool letters =
                code.size() == 2 && std::all_of(code.begin(), code.end(), [](unsigned char c) {
                    return std::isalpha(c) != 0 && c < 0x80;
                });
            return letters ? "" : "expected two letters such as DE, got \"" + code + "\"";
        },
        "CODE");
}
}  // namespace

ParseResult ParseOptions(int argc, const char* const* argv) {
    ParseResult result;
    Options& options = result.options;
    options.dataDirectory = DefaultDataDirectory();
    options.resourceDirectory = DefaultResourceDirectory();

    CLI::App cli{"KaloGame: drag the hole, swallow every cube, never the bomb.", "kalogame"};
    cli.set_version_flag("--version", std::string("kalogame ") + KALO_VERSION);
    cli.add_option("--data-dir", options.dataDirectory, "Folder for the preferences, event log and game log")
        ->capture_default_str();
    cli.add_option("--resources", options.resourceDirectory, "Folder the game content is read from")
        ->check(CLI::ExistingDirectory)
        ->capture_default_str();
    cli.add_option("--seed", options.seed, "Seed for the random generator and the service stand-ins");
    cli.add_flag("--headless", options.headless, "Run without a window, on a virtual clock");
    cli.add_option("--frames", options.frames, "Stop after this many frames")
        ->check(CLI::Range(int64_t{1}, std::numeric_limits<int64_t>::max()));
    cli.add_option("--screenshot", options.screenshot,
                   "Write the last frame drawn to this PNG file (on a virtual display when there is none)")
        ->excludes("--headless");
    std::string level = "warning";
    cli.add_option(
           "--log-level", level,
           "Lowest level shown on the terminal: info, warning or error (the log file keeps info and up)")
        ->check(CLI::IsMember({"info", "warning", "error"}))
        ->capture_default_str();
    cli.add_option("--device", options.device, "Device profile: " + DeviceList())
        ->check(CLI::IsMember([] {
            std::vector<std::string> ids;
            for (const engine::DeviceProfile& profile : engine::DeviceProfiles()) {
                ids.emplace_back(profile.id);
            }
            return ids;
        }()))
        ->capture_default_str();

    cli.add_option("--tuning", options.tuningFile, "JSON file of tuning values that override the defaults")
        ->check(CLI::ExistingFile);
    cli.add_option("--remote-config", options.remoteConfigFile,
                   "JSON file of the remote configuration server's values (ad orders per country)")
        ->check(CLI::ExistingFile);
    cli.add_option("--ad-networks", options.adNetworksFile,
                   "JSON file of the ad network stand-ins' fill, latency and faults (see "
                   "resources/config/ad-networks.json)")
        ->check(CLI::ExistingFile);
    cli.add_option("--country", options.country, "The device's country, two letters (DE, us)")
        ->check(CountryCode());
    cli.add_flag("--autoplay", options.autoplay, "Let the autopilot play, one line per attempt on stdout");
    cli.add_flag("--decline-offers", options.declineOffers,
                 "With --autoplay: press \"No, thanks\" on skin offers instead of watching the video");
    cli.add_option("--levels", options.levels, "With --autoplay: stop after this many levels are won")
        ->check(CLI::Range(1, std::numeric_limits<int>::max()))
        ->capture_default_str();

    CLI::App* validate = cli.add_subcommand(
        "validate-content", "Check the level, theme and skin content under --resources and exit");
    // "kalogame validate-content --resources dir" as well as "kalogame --resources dir validate-content".
    validate->fallthrough();
    CLI::App* report = cli.add_subcommand(
        "analytics-report", "Count level plays and ad events in the analytics event log, write an HTML page");
    report->add_option("--log", options.analyticsLog, "Event log to read (default: the data folder's)");
    report->add_option("--html", options.analyticsPage, "Page to write (default: next to the log)");
    report->fallthrough();

    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        std::ostringstream out;
        std::ostringstream err;
        result.exitCode = cli.exit(error, out, err);
        result.message = out.str() + err.str();
        return result;
    }
    engine::ParseLogLevel(level, options.logLevel);
    if (options.country) {
        std::transform(options.country->begin(), options.country->end(), options.country->begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    }
    if (validate->parsed()) {
        options.command = Command::ValidateContent;
    }
    if (report->parsed()) {
        options.command = Command::AnalyticsReport;
    }
    return result;
}

}  // namespace app
