/*
 * Feeds command lines to the option parser through Parse and checks the ParseResult that comes
 * back. The result carries two signals: a set exit code means the program should stop, with zero
 * for help and version and another number for a bad argument, while an empty one means the game
 * may start with the parsed options. Tests therefore look at the exit code before they trust the
 * options. Defaults that come from the environment are tested under variables set for that test,
 * and options that name an existing file or folder get one from a temporary folder.
 */
#include "app/Options.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "ParseArguments.h"
#include "support/ScopedEnvironment.h"
#include "support/TempFolder.h"

namespace {

using apptest::Parse;

using testsupport::ScopedEnvironment;

// One command line the parser must refuse, with what its message has to mention.
struct Rejection {
    std::vector<std::string> args;
    // Texts the error message must contain: the option and the value at fault.
    std::vector<std::string> named;
};

TEST(OptionsTest, BadArgumentsStopTheProgramWithAnErrorNamingThem) {
    // The rows cover the edges of each check: frames start at 1, so 0 is the nearest wrong value,
    // and a country code is refused for a third letter, for a digit and for being empty. The empty
    // code lists only the option, since an empty text is found in every message and would prove
    // nothing.
    const std::vector<Rejection> cases = {
        {{"--frames", "0"}, {"--frames", "0"}},
        {{"--frames", "-5"}, {"--frames", "-5"}},
        {{"--frames", "many"}, {"--frames", "many"}},
        {{"--log-level", "bogus"}, {"--log-level", "bogus"}},
        {{"--device", "nokia-3310"}, {"--device", "nokia-3310"}},
        {{"--seed", "soon"}, {"--seed", "soon"}},
        {{"--resources", "/no/such/folder"}, {"--resources", "/no/such/folder"}},
        {{"--fullscreen"}, {"--fullscreen"}},
        {{"--tuning", "/no/such/tuning.json"}, {"--tuning", "/no/such/tuning.json"}},
        {{"--remote-config", "/no/such/remote.json"}, {"--remote-config", "/no/such/remote.json"}},
        {{"--ad-networks", "/no/such/ad-networks.json"}, {"--ad-networks", "/no/such/ad-networks.json"}},
        {{"--country", "DEU"}, {"--country", "DEU"}},
        {{"--country", "d1"}, {"--country", "d1"}},
        {{"--country", ""}, {"--country"}},
    };
    for (const Rejection& rejection : cases) {
        // A row may hold the option alone, as --fullscreen does, so the second argument is added
        // to the trace only when there is one.
        SCOPED_TRACE(rejection.args.front() + (rejection.args.size() > 1 ? " " + rejection.args[1] : ""));
        const app::ParseResult result = Parse(rejection.args);
        // This has to be an ASSERT, because the next line reads the optional's value.
        ASSERT_TRUE(result.exitCode.has_value());
        EXPECT_NE(*result.exitCode, 0);
        for (const std::string& text : rejection.named) {
            EXPECT_NE(result.message.find(text), std::string::npos) << result.message;
        }
    }
}

TEST(OptionsTest, NoArgumentsGiveAWindowedUnlimitedRunOnTheDesktopProfile) {
    const app::ParseResult result = Parse({});
    EXPECT_FALSE(result.exitCode.has_value()) << result.message;
    const app::Options& options = result.options;
    EXPECT_FALSE(options.headless);
    // An optional without a value means the run has no frame limit, which no number could say as
    // plainly.
    EXPECT_FALSE(options.frames.has_value());
    EXPECT_FALSE(options.seed.has_value());
    EXPECT_EQ(options.logLevel, engine::LogLevel::Warning);
    EXPECT_EQ(options.device, "desktop");
    // Compared with the function and not with a fixed path, because the folder depends on the
    // environment of whoever runs the test.
    EXPECT_EQ(options.dataDirectory, app::DefaultDataDirectory());
    EXPECT_TRUE(options.tuningFile.empty());
    EXPECT_TRUE(options.remoteConfigFile.empty());
    EXPECT_TRUE(options.adNetworksFile.empty());
    EXPECT_FALSE(options.declineOffers);
    EXPECT_FALSE(options.country.has_value());
}

TEST(OptionsTest, DefaultDataFolderFollowsXdgDataHome) {
    // Both checks follow the variable, so the folder is worked out when it is asked for and the
    // parser's default agrees with the function.
    const ScopedEnvironment xdg("XDG_DATA_HOME", "/tmp/kalo-xdg");
    EXPECT_EQ(app::DefaultDataDirectory(), std::filesystem::path("/tmp/kalo-xdg/kalogame"));
    EXPECT_EQ(Parse({}).options.dataDirectory, std::filesystem::path("/tmp/kalo-xdg/kalogame"));
}

TEST(OptionsTest, DefaultDataFolderFallsBackToTheHomeFolder) {
    const ScopedEnvironment xdg("XDG_DATA_HOME", "");
    // HOME is set too, so that the result does not depend on the machine: /tmp/kalo-home gives
    // /tmp/kalo-home/.local/share/kalogame.
    const ScopedEnvironment home("HOME", "/tmp/kalo-home");
    EXPECT_EQ(app::DefaultDataDirectory(), std::filesystem::path("/tmp/kalo-home/.local/share/kalogame"));
}

TEST(OptionsTest, EveryOptionIsHonoured) {
    // The values differ from the defaults (error for warning, ipad for desktop), so an option that
    // was read but dropped would show. The resource folder is /tmp because a folder that does not
    // exist is refused.
    const app::ParseResult result =
        Parse({"--data-dir", "/tmp/kalo-data", "--resources", "/tmp", "--seed", "4242", "--headless",
               "--frames", "30", "--log-level", "error", "--device", "ipad"});
    ASSERT_FALSE(result.exitCode.has_value()) << result.message;
    const app::Options& options = result.options;
    EXPECT_EQ(options.dataDirectory, std::filesystem::path("/tmp/kalo-data"));
    EXPECT_EQ(options.resourceDirectory, std::filesystem::path("/tmp"));
    // Comparing the optional with a plain number also fails when it is empty, so no separate check
    // for a value is needed.
    EXPECT_EQ(options.seed, 4242u);
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.frames, 30);
    EXPECT_EQ(options.logLevel, engine::LogLevel::Error);
    EXPECT_EQ(options.device, "ipad");
}

TEST(OptionsTest, TuningFileIsKeptWhenItExists) {
    const testsupport::TempFolder folder;
    // The file is written before parsing, since the parser refuses a tuning file that is not
    // there.
    const std::filesystem::path file = folder.Write("tuning.json", R"({"show_ad": "0"})");
    const app::ParseResult result = Parse({"--tuning", file.string()});
    ASSERT_FALSE(result.exitCode.has_value()) << result.message;
    EXPECT_EQ(result.options.tuningFile, file);
}

TEST(OptionsTest, RemoteConfigFileAndCountryAreKeptTheCountryInUpperCase) {
    const testsupport::TempFolder folder;
    const std::filesystem::path file = folder.Write("remote.json", R"({"ad_banner": {"default": "u"}})");
    // The country goes in as "de" and must come out as "DE", so later code can compare codes
    // without minding the case.
    const app::ParseResult result = Parse({"--remote-config", file.string(), "--country", "de"});
    ASSERT_FALSE(result.exitCode.has_value()) << result.message;
    EXPECT_EQ(result.options.remoteConfigFile, file);
    EXPECT_EQ(result.options.country, "DE");
}

TEST(OptionsTest, AdNetworksFileAndDecliningOffersAreKept) {
    const testsupport::TempFolder folder;
    const std::filesystem::path file =
        folder.Write("ad-networks.json", R"({"networks": {"A": {"fill": 0}}})");
    // The help lists --decline-offers under automatic play, so it is given here together with
    // --autoplay.
    const app::ParseResult result = Parse({"--ad-networks", file.string(), "--autoplay", "--decline-offers"});
    ASSERT_FALSE(result.exitCode.has_value()) << result.message;
    EXPECT_EQ(result.options.adNetworksFile, file);
    EXPECT_TRUE(result.options.declineOffers);
}

TEST(OptionsTest, EveryLogLevelNameIsAccepted) {
    const std::vector<std::pair<std::string, engine::LogLevel>> levels = {
        {"info", engine::LogLevel::Info},
        {"warning", engine::LogLevel::Warning},
        {"error", engine::LogLevel::Error}};
    // The name is added to each failure, as the loop would otherwise not tell which level went
    // wrong.
    for (const auto& [name, level] : levels) {
        const app::ParseResult result = Parse({"--log-level", name});
        EXPECT_FALSE(result.exitCode.has_value()) << name << ": " << result.message;
        EXPECT_EQ(result.options.logLevel, level) << name;
    }
}

TEST(OptionsTest, HelpAndVersionStopTheProgramSuccessfully) {
    const app::ParseResult help = Parse({"--help"});
    ASSERT_TRUE(help.exitCode.has_value());
    // Help and version set an exit code as a bad argument does, and only the zero tells success
    // from failure.
    EXPECT_EQ(*help.exitCode, 0);
    EXPECT_NE(help.message.find("--data-dir"), std::string::npos) << help.message;
    EXPECT_NE(help.message.find("--headless"), std::string::npos) << help.message;

    const app::ParseResult version = Parse({"--version"});
    ASSERT_TRUE(version.exitCode.has_value());
    EXPECT_EQ(*version.exitCode, 0);
    // KALO_VERSION is a string literal, so the left side is made a std::string to let + join the
    // two.
    EXPECT_NE(version.message.find(std::string("kalogame ") + KALO_VERSION), std::string::npos)
        << version.message;
}

// One request for help and the text its answer must contain.
struct HelpCase {
    std::vector<std::string> args;
    // Lines (or their starts, after the indent) the help must hold.
    std::vector<std::string> lines;
};

TEST(OptionsTest, EachHelpListsItsUsageEveryOptionWithItsArgumentAndTheControls) {
    // Most of these texts end in a space, so that an option matches only with its whole name and
    // argument: "  --levels N " would not be found if the argument were shown as NUM.
    const std::vector<HelpCase> cases = {
        {{"--help"},
         {"Usage: kalogame [OPTIONS] [SUBCOMMAND]",
          "Folders:",
          "  --data-dir DIR ",
          "  --resources DIR ",
          "How the game runs:",
          "  --headless ",
          "  --frames N ",
          "  --seed N ",
          "  --device ID ",
          "  --country CODE ",
          "  --log-level LEVEL ",
          "  --screenshot PNG ",
          "Automatic play:",
          "  --autoplay ",
          "  --levels N ",
          "  --decline-offers ",
          "Settings files:",
          "  --tuning FILE ",
          "  --remote-config FILE ",
          "  --ad-networks FILE ",
          "  validate-content ",
          "  analytics-report ",
          "Controls (in the window):",
          "  drag (mouse or touch) ",
          "  N ",
          "  Escape "}},
        {{"validate-content", "--help"},
         {"Usage: kalogame validate-content [OPTIONS]", "  --resources DIR "}},
        {{"analytics-report", "--help"},
         {"Usage: kalogame analytics-report [OPTIONS]", "  --log FILE ", "  --html FILE ", "  --json FILE ",
          "  --data-dir DIR "}},
    };
    for (const HelpCase& entry : cases) {
        SCOPED_TRACE(entry.args.front());
        const app::ParseResult help = Parse(entry.args);
        ASSERT_TRUE(help.exitCode.has_value());
        EXPECT_EQ(*help.exitCode, 0);
        for (const std::string& line : entry.lines) {
            // The newline in front ties the text to the start of a line, so a mention inside some
            // other option's description does not count. It also means that a line break has to
            // come before the usage line.
            EXPECT_NE(help.message.find("\n" + line), std::string::npos) << line << "\n" << help.message;
        }
        // Raw types, validator names and ranges are CLI11's words, not the reader's.
        for (const char* raw : {"TEXT", "INT", "UINT", "9223372036854775807", "Excludes", ":{"}) {
            // Here the text must not be found. 9223372036854775807 is the largest int64_t, which a
            // range without a real upper limit would show as its end.
            EXPECT_EQ(help.message.find(raw), std::string::npos) << raw << "\n" << help.message;
        }
    }
}

TEST(OptionsTest, TheHelpGivesTheDefaultsAndTheRangesInWords) {
    // A fixed data folder makes the default path in the help a known text.
    const ScopedEnvironment xdg("XDG_DATA_HOME", "/tmp/kalo-xdg");
    const std::string help = Parse({"--help"}).message;
    // The text that ends in a newline stands for a default that is moved to the next line of the
    // help. The others have to stay in one piece, as a line break inside them would hide them from
    // find.
    for (const char* text :
         {"(default: /tmp/kalo-xdg/kalogame)", "N from 1 up (default: no limit)", "(default: desktop)",
          "(default:\n", "N from 1 up (default: 1)", "kalogame.log in the data folder"}) {
        EXPECT_NE(help.find(text), std::string::npos) << text << "\n" << help;
    }
}

TEST(OptionsTest, SubcommandsTakeTheirFolderOptionBeforeOrAfterTheirName) {
    const testsupport::TempFolder folder;
    // The same folder is given after and before the subcommand's name, and both orders must give
    // the same command and folder. The vector type is spelled out because nested braces alone
    // cannot be deduced in a range-based for.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"validate-content", "--resources", folder.Path().string()},
          std::vector<std::string>{"--resources", folder.Path().string(), "validate-content"}}) {
        const app::ParseResult result = Parse(args);
        ASSERT_FALSE(result.exitCode.has_value()) << result.message;
        EXPECT_EQ(result.options.command, app::Command::ValidateContent);
        EXPECT_EQ(result.options.resourceDirectory, folder.Path());
    }
    // The other subcommand uses the data folder, so --data-dir has to be accepted after its name
    // as well.
    const app::ParseResult report = Parse({"analytics-report", "--data-dir", folder.Path().string()});
    ASSERT_FALSE(report.exitCode.has_value()) << report.message;
    EXPECT_EQ(report.options.dataDirectory, folder.Path());
}

}  // namespace
