/*
 * Turns the command line into a filled Options value, or into an exit code with the text to show.
 * Defaults for the data and resource folders are worked out first, because the help texts quote
 * them and they stay in force when no option replaces them. Helper functions then add the options
 * that the game and its subcommands have in common, all bound to the same Options object. After
 * parsing, the subcommand used picks the command, and a last check refuses a command that needs
 * game content when no folder is known.
 */
#include "app/Options.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <limits>
#include <sstream>

#include "app/CommandLineHelp.h"
#include "app/ResourceFolder.h"
#include "app/Version.h"
#include "platform/engine/LoggedValue.h"
#include "platform/engine/Screen.h"

namespace app {

// Takes the first that applies: XDG_DATA_HOME, HOME, then the working directory. A variable set to
// an empty string counts as unset, since it would otherwise give the relative path "kalogame".
// With XDG_DATA_HOME=/data the result is /data/kalogame; with only HOME=/home/a it is
// /home/a/.local/share/kalogame. The folder is only named here, not created.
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
std::string DeviceList() {
    std::string ids;
    for (const engine::DeviceProfile& profile : engine::DeviceProfiles()) {
        // The separator goes before an id and is left out while the string is still empty, so two
        // profiles a and b give "a, b" with nothing trailing.
        ids += ids.empty() ? "" : ", ";
        ids += profile.id;
    }
    return ids;
}

// Two ASCII letters, as ISO 3166 writes a country.
CLI::Validator CountryCode() {
    // A CLI11 check returns an empty string to accept and the error text to refuse. "de" passes
    // here in lower case and ParseOptions makes it "DE" later; "DEU" fails on length and "D1" on
    // the digit.
    return CLI::Validator(
        [](const std::string& code) -> std::string {
            const bool letters =
                code.size() == 2 && std::all_of(code.begin(), code.end(), [](unsigned char c) {
                    // isalpha follows the C locale and may accept accented letters in a
                    // single-byte one, so the second test keeps the code ASCII. The parameter is
                    // unsigned char because a negative value passed to isalpha is undefined.
                    return std::isalpha(c) != 0 && c < 0x80;
                });
            return letters ? "" : "expected two letters such as DE, got \"" + code + "\"";
        },
        "CODE");
}
// As for a bad argument: the command line has to name the content.
constexpr int kExitNoContent = 2;
// ads-debug's and privacy's bad arguments, as their bad files and folders.
constexpr int kExitBadSubcommandArgument = 2;
// Headings the main help sorts its options under. Options share a section only when their group
// strings are equal, so pass these constants and not retyped text.
constexpr const char* kGeneral = "General";
constexpr const char* kFolders = "Folders";
constexpr const char* kRunning = "How the game runs";
constexpr const char* kAutoplay = "Automatic play";
constexpr const char* kFiles = "Settings files";
// CLI11's own group, where the subcommands' help option stands.
constexpr const char* kSubcommandOptions = "Options";

// A whole number from 1 up, said so in words when it is not.
template <typename Number>
CLI::Validator AtLeastOne(const std::string& what) {
    // The text is captured by value because the check runs during parsing, long after the caller's
    // temporary string is gone.
    return CLI::Validator(
        [what](const std::string& text) -> std::string {
            Number value{};
            // The cast also fails when the number does not fit the type, so Number sets the upper
            // limit. "0" converts but fails the second test, "abc" does not convert, and
            // 5000000000 is accepted for an int64_t but refused for a 32-bit int.
            const bool whole = CLI::detail::lexical_cast(text, value);
            return whole && value >= 1
                       ? ""
                       : "expected a whole number of " + what + " from 1 up, got \"" + text + "\"";
        },
        "");
}

// CLI11's own message, with the arguments it quotes escaped: they reach the terminal.
std::string EscapedFailure(const CLI::App* app, const CLI::Error& error) {
    // CLI11's simple message starts with the raw what() text and goes on with the hint about
    // --help. Only that first part can quote the user's arguments, so it is swapped for its
    // escaped form, and the rest is kept from offset what.size() on, line breaks included.
    const std::string what = error.what();
    const std::string message = CLI::FailureMessage::simple(app, error);
    return engine::EscapedText(what) + message.substr(what.size());
}

// On the game and its subcommands alike, in the group given.
void AddDataDirOption(CLI::App& app, Options& options, const std::string& group) {
    app.add_option("--data-dir", options.dataDirectory,
                   "Folder for the preferences, the event logs and the game log\n(default: " +
                       options.dataDirectory.string() + ")")
        ->option_text("DIR")
        ->group(group);
}

void AddResourcesOption(CLI::App& app, Options& options, const std::string& group) {
    // Read when the option is added, before any parsing, so the help shows the folder that was
    // found automatically even if --resources is given on the same command line.
    const std::string found = options.resourceDirectory.empty()
                                  ? "none found next to the program"
                                  : options.resourceDirectory.string() + ", " + options.resourceOrigin;
    app.add_option("--resources", options.resourceDirectory,
                   "Folder the game content is read from (default: the build tree's, the\n"
                   "repository's or the installed one, next to the program; here\n" +
                       found + ")")
        ->option_text("DIR")
        ->check(CLI::ExistingDirectory)
        ->each([&options](const std::string&) { options.resourceOrigin = "--resources"; })
        ->group(group);
}

// On the game and ads-debug alike, in the group given.
void AddCountryOption(CLI::App& app, Options& options, const std::string& group) {
    app.add_option("--country", options.country,
                   "The device's country, two letters such as DE or us (default: the system's\nregion)")
        ->option_text("CODE")
        ->check(CountryCode())
        ->group(group);
}

void AddRemoteConfigOption(CLI::App& app, Options& options, const std::string& group) {
    app.add_option("--remote-config", options.remoteConfigFile,
                   "JSON file of the remote configuration server's values: ad orders per\n"
                   "country (default: remote-config.json in the user's config folder)")
        ->option_text("FILE")
        ->check(CLI::ExistingFile)
        ->group(group);
}

void AddAdNetworksOption(CLI::App& app, Options& options, const std::string& group) {
    app.add_option("--ad-networks", options.adNetworksFile,
                   "JSON file of the ad network stand-ins' fill, latency and faults, over\n"
                   "resources/config/ad-networks.json")
        ->option_text("FILE")
        ->check(CLI::ExistingFile)
        ->group(group);
}

}  // namespace

// When exitCode is set, even to 0, the caller has a message to show and no command to run; when it
// stays empty, options is ready for use. The parser below holds references into result.options,
// which is why result is declared before it.
ParseResult ParseOptions(int argc, const char* const* argv) {
    ParseResult result;
    Options& options = result.options;
    // Both folders have to be filled in before the options are added: the option helpers copy the
    // current values into their help texts.
    options.dataDirectory = DefaultDataDirectory();
    const ResourceSearch resources = DefaultResources();
    if (resources.found) {
        options.resourceDirectory = resources.found->folder;
        options.resourceOrigin = resources.found->origin;
    }

    CLI::App cli{"KaloGame: drag the hole, swallow every cube, never the bomb.", "kalogame"};
    cli.formatter(MakeHelpFormatter());
    // Before the subcommands, which take it over when made.
    cli.failure_message(EscapedFailure);
    cli.footer(HelpFooter());
    cli.get_help_ptr()->group(kGeneral);
    cli.set_version_flag("--version", VersionText())->group(kGeneral);
    AddDataDirOption(cli, options, kFolders);
    AddResourcesOption(cli, options, kFolders);

    cli.add_flag("--headless", options.headless,
                 "Run without a window, as fast as it can, on a virtual clock")
        ->group(kRunning);
    cli.add_option("--frames", options.frames, "Stop after N frames, N from 1 up (default: no limit)")
        ->option_text("N")
        ->check(AtLeastOne<int64_t>("frames"))
        ->group(kRunning);
    cli.add_option("--seed", options.seed,
                   "Seed for the random generator and the service stand-ins, for a run that\n"
                   "can be repeated (default: drawn at start)")
        ->option_text("N")
        ->group(kRunning);
    cli.add_option("--device", options.device,
                   "Device profile: " + DeviceList() + "\n(default: " + options.device + ")")
        ->option_text("ID")
        ->check(CLI::IsMember([] {
            // The list is built on the spot and handed to the check as strings, so the accepted
            // ids come from the same profiles that DeviceList names in the help.
            std::vector<std::string> ids;
            for (const engine::DeviceProfile& profile : engine::DeviceProfiles()) {
                ids.emplace_back(profile.id);
            }
            return ids;
        }()))
        ->group(kRunning);
    AddCountryOption(cli, options, kRunning);
    // Parsed as a word first, so that the check can compare it with the three names; it becomes
    // options.logLevel only after parsing. The starting value is both the default and the word
    // quoted in the help.
    std::string level = "warning";
    cli.add_option("--log-level", level,
                   "Lowest level shown on the terminal: info, warning or error (default:\n" + level +
                       "); the log file keeps every line from info up")
        ->option_text("LEVEL")
        ->check(CLI::IsMember({"info", "warning", "error"}))
        ->group(kRunning);
    CLI::Option* screenshot =
        cli.add_option("--screenshot", options.screenshot,
                       "Write the last frame drawn to this PNG file, on a virtual display when\n"
                       "there is none; with --frames N, after N frames (default: 1); not with\n--headless")
            ->option_text("PNG")
            ->group(kRunning);
    // CLI11 records an exclusion on both options, so the pair is refused whichever of the two
    // comes first.
    cli.get_option("--headless")->excludes(screenshot);
    CLI::Option* record =
        cli.add_option("--record", options.recordFile,
                       "Write this run to FILE (input, clock, start state) for --replay; a run\n"
                       "without --seed gets one drawn")
            ->option_text("FILE")
            ->group(kRunning);
    cli.add_option("--replay", options.replayFile,
                   "Play a --record FILE again, checking the game state every second; the\n"
                   "data folder's preferences stay untouched (it runs in DIR/replay)")
        ->option_text("FILE")
        ->check(CLI::ExistingFile)
        ->excludes(record)
        ->group(kRunning);

    cli.add_flag("--autoplay", options.autoplay, "Let the autopilot play, one line per attempt on stdout")
        ->group(kAutoplay);
    cli.add_option("--levels", options.levels,
                   "With --autoplay: stop once N levels are won, N from 1 up (default: " +
                       std::to_string(options.levels) + ")")
        ->option_text("N")
        ->check(AtLeastOne<int>("levels"))
        ->group(kAutoplay);
    cli.add_flag("--decline-offers", options.declineOffers,
                 "With --autoplay: press \"No, thanks\" on the skin offers instead of watching\nthe video")
        ->group(kAutoplay);
    cli.add_option("--consent", options.consent,
                   "With --autoplay or ads-debug: press \"Accept\" or \"Reject\" on the privacy\n"
                   "panel when it asks (default: accept)")
        ->option_text("accept|reject")
        ->check(CLI::IsMember({"accept", "reject"}))
        ->group(kAutoplay);

    cli.add_option("--tuning", options.tuningFile,
                   "JSON file of tuning values over the built-in ones and the user's\n"
                   "(see resources/config/tuning.json)")
        ->option_text("FILE")
        ->check(CLI::ExistingFile)
        ->group(kFiles);
    AddRemoteConfigOption(cli, options, kFiles);
    AddAdNetworksOption(cli, options, kFiles);

    CLI::App* validate = cli.add_subcommand(
        "validate-content", "Check the level, theme and skin content under --resources and exit");
    validate->formatter(MakeHelpFormatter());
    // A subcommand starts out with its parent's footer, so without this empty one the game's
    // footer would be repeated under the subcommand's help. The other subcommands do the same.
    validate->footer("");
    // "kalogame validate-content --resources dir" as well as "kalogame --resources dir validate-content".
    AddResourcesOption(*validate, options, kSubcommandOptions);
    validate->fallthrough();
    CLI::App* report = cli.add_subcommand(
        "analytics-report",
        "Sum up analytics event logs: funnel, sessions, A/B groups, skin offer and ads; write an HTML page");
    report->formatter(MakeHelpFormatter());
    report->footer("");
    report
        ->add_option(
            "--log", options.analyticsLogs,
            "Event log, or folder of logs, to read; may be repeated (default: analytics.jsonl in the "
            "data folder)")
        ->option_text("FILE");
    report
        ->add_option("--html", options.analyticsPage,
                     "Page to write (default: analytics-report.html next to the first log)")
        ->option_text("FILE");
    report->add_option("--json", options.analyticsJson, "Also write the figures as JSON to FILE")
        ->option_text("FILE");
    AddDataDirOption(*report, options, kSubcommandOptions);
    report->fallthrough();
    CLI::App* adsDebug = cli.add_subcommand(
        "ads-debug",
        "Start the ad networks in a headless game and print each one's start-up and units, and each ad "
        "slot's waterfall for the country with where its order came from");
    adsDebug->formatter(MakeHelpFormatter());
    adsDebug->footer("");
    AddCountryOption(*adsDebug, options, kSubcommandOptions);
    AddAdNetworksOption(*adsDebug, options, kSubcommandOptions);
    AddRemoteConfigOption(*adsDebug, options, kSubcommandOptions);
    AddResourcesOption(*adsDebug, options, kSubcommandOptions);
    adsDebug
        ->add_flag("--watch", options.adsWatch,
                   "Then let the autopilot play --levels N levels headless and print each\n"
                   "waterfall walk's steps as they happen")
        ->group(kSubcommandOptions);
    // Options that ads-debug does not define go up to the game's parser. "kalogame ads-debug
    // --watch --levels 3" relies on this, because --levels is added only to the main command.
    adsDebug->fallthrough();
    CLI::App* privacy =
        cli.add_subcommand("privacy", "Give out or remove what the game keeps about the player");
    privacy->formatter(MakeHelpFormatter());
    privacy->footer("");
    // Exactly one of export and delete has to follow; "kalogame privacy" alone is a parse error
    // and ends with kExitBadSubcommandArgument.
    privacy->require_subcommand(1);
    CLI::App* privacyExport = privacy->add_subcommand(
        "export",
        "Write the player's data as one JSON document: the profile with the consent record, and the "
        "analytics, event and mediation logs");
    privacyExport->formatter(MakeHelpFormatter());
    privacyExport->footer("");
    privacyExport->add_option("--out", options.privacyOut, "File to write the document to (default: stdout)")
        ->option_text("FILE")
        ->group(kSubcommandOptions);
    AddDataDirOption(*privacyExport, options, kSubcommandOptions);
    privacyExport->fallthrough();
    CLI::App* privacyDelete = privacy->add_subcommand(
        "delete",
        "Remove the player's data from the data folder, and say what was removed; the game then starts as "
        "on a first run");
    privacyDelete->formatter(MakeHelpFormatter());
    privacyDelete->footer("");
    AddDataDirOption(*privacyDelete, options, kSubcommandOptions);
    privacyDelete->fallthrough();
    // Needed besides the same call on export and delete: an option they don't know climbs one
    // parent at a time, so "privacy export --log-level info" reaches the game's parser only if
    // privacy passes it on too.
    privacy->fallthrough();

    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // CLI11 would print by itself; the string streams catch its text so that the caller
        // decides where it goes.
        std::ostringstream out;
        std::ostringstream err;
        // Help and version requests arrive here as well, since CLI11 throws for them. They give 0
        // and their text, while real errors give one of CLI11's own non-zero codes.
        result.exitCode = cli.exit(error, out, err);
        // A bad country, as in "ads-debug --country DEU", would end with CLI11's validation code
        // 105; it becomes 2 here. The test for non-zero keeps "ads-debug --help" at 0.
        if ((adsDebug->parsed() || privacy->parsed()) && *result.exitCode != 0) {
            result.exitCode = kExitBadSubcommandArgument;
        }
        result.message = out.str() + err.str();
        return result;
    }
    // The membership check has already limited level to the three known words, and without the
    // option it is still "warning".
    engine::ParseLogLevel(level, options.logLevel);
    if (options.country) {
        std::transform(options.country->begin(), options.country->end(), options.country->begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    }
    // With no subcommand, none of these tests holds and options.command keeps its initial value.
    if (validate->parsed()) {
        options.command = Command::ValidateContent;
    }
    if (report->parsed()) {
        options.command = Command::AnalyticsReport;
    }
    if (adsDebug->parsed()) {
        options.command = Command::AdsDebug;
    }
    if (privacyExport->parsed()) {
        options.command = Command::PrivacyExport;
    }
    if (privacyDelete->parsed()) {
        options.command = Command::PrivacyDelete;
    }
    // The report and the two privacy commands work on stored data, so they must still run where no
    // content folder exists. Every other command needs one.
    const bool needsContent = options.command != Command::AnalyticsReport &&
                              options.command != Command::PrivacyExport &&
                              options.command != Command::PrivacyDelete;
    // True only when the search found nothing and --resources was not given, so the search's own
    // error is the right explanation. It comes after parsing, so that --resources can still supply
    // the folder and --help works without one.
    if (options.resourceDirectory.empty() && needsContent) {
        result.exitCode = kExitNoContent;
        result.message = "kalogame: " + resources.error + "\n";
    }
    return result;
}

}  // namespace app
