/*
 * Runs the ads-debug command through the program's main entry with a table of argument lists and
 * checks its exit code, its output and its errors. The fixture first writes the JSON files that
 * the arguments name and points the user's configuration folder at an empty one, so the results
 * don't depend on the machine. Expected texts may hold marks in place of the files' paths, which
 * are filled in just before each comparison.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ParseArguments.h"
#include "support/ScopedEnvironment.h"
#include "support/TempFolder.h"

namespace {

using ::testing::HasSubstr;

// The server's banner orders: one for the US, a default for every other country.
constexpr const char* kRemoteOrders = R"({"ad_banner": {"us": "u,f1,a2", "default": "a1,u"}})";

// One command line and what must come of it. The texts are looked for as parts of the output, in
// no checked order, so a case that cares about order joins its lines into one text.
struct AdsDebugCase {
    const char* name;
    std::vector<std::string> args;
    // Any code but 0 also demands that nothing was printed to stdout.
    int exitCode;
    // Texts that stdout, or stderr, holds; "{remote}" and "{networks}" stand for the files' paths.
    std::vector<std::string> printed;
    std::vector<std::string> errors;
};

class AdsDebugCommandTest : public ::testing::Test {
protected:
    // Takes the text by value and changes its own copy. A mark is replaced once, at its first
    // place; a second one of the same kind in a text would stay as it is.
    std::string WithPaths(std::string text) const {
        for (const auto& [mark, path] : {std::pair{"{remote}", remote}, std::pair{"{networks}", networks}}) {
            if (const size_t at = text.find(mark); at != std::string::npos) {
                text.replace(at, std::string(mark).size(), path.string());
            }
        }
        return text;
    }

    // The folders come before the members that write into them or take their paths, because
    // members are initialised in the order they are declared.
    testsupport::TempFolder files{"kalo-ads-debug"};
    testsupport::TempFolder userConfig{"kalo-config-home"};
    // The user's own remote orders and network settings stay out of the tests.
    testsupport::ScopedEnvironment configHome{"XDG_CONFIG_HOME", userConfig.Path().string()};
    std::filesystem::path remote = files.Write("remote-config.json", kRemoteOrders);
    // Cut off after the colon, so that parsing fails.
    std::filesystem::path notJson = files.Write("broken.json", R"({"ad_banner": )");
    // Well-formed JSON whose fault is the value, which the error must name by its pointer,
    // /networks/F/fill.
    std::filesystem::path networks = files.Write("ad-networks.json", R"({"networks": {"F": {"fill": 2}}})");
};

TEST_F(AdsDebugCommandTest, PrintsTheNetworksAndEachSlotsOrderWithItsOriginOrFailsNamingTheFault) {
    const std::string resources = KALO_SOURCE_RESOURCES;
    // Built in the test's body because the arguments need the fixture's paths. In the orders the
    // number after a letter counts from one and in the served names from zero: "u,f1,a2" serves
    // NetworkU_0 and NetworkA_1, with f1 dropped because network F is disabled for the banner. The
    // country is given as "US" or "de", yet it finds the lower-case key and is printed in
    // capitals.
    const std::vector<AdsDebugCase> cases = {
        {"a country with an entry in the remote document",
         {"ads-debug", "--resources", resources, "--country", "US", "--remote-config", remote.string()},
         0,
         {"Remote ad orders: {remote}, fetched", "Waterfalls for US:",
          "Banner        order \"u,f1,a2\" from remote ad_banner[us]\n"
          "                serves NetworkU_0,NetworkA_1 (drops NetworkF: disabled for this slot)",
          "Interstitial  order \"a2,a1,f1,f2,u\" from built-in ad_inter[default]"},
         {}},
        {"a country that falls back to the remote default, whose privacy panel is answered first",
         {"ads-debug", "--resources", resources, "--country", "de", "--remote-config", remote.string(),
          "--consent", "reject"},
         0,
         {"Privacy panel: asked for this country, answered \"reject\" (--consent)",
          "  NetworkA      started after ", "Waterfalls for DE:",
          "Banner        order \"a1,u\" from remote ad_banner[default]\n"
          "                serves NetworkA_0,NetworkU_0\n"},
         {}},
        {"the built-in orders without a remote file",
         {"ads-debug", "--resources", resources, "--country", "US"},
         0,
         {"Remote ad orders: none: no file", "Networks, after 5.0", "  NetworkA      started after ",
          "  NetworkF      started after ", "  NetworkU      started after ",
          "Banner        order \"a2,a1,f1,f2,u\" from built-in ad_banner[us]\n"
          "                serves NetworkA_1,NetworkA_0,NetworkU_0 (drops NetworkF: disabled for this slot)",
          "SkinReward    order \"f2,u,f1,a1,a2\" from built-in ad_skin[default]"},
         {}},
        {"following the walks of an autoplayed run, the start-up's first, each as it happens",
         {"ads-debug", "--resources", resources, "--country", "US", "--seed", "7", "--watch", "--levels",
          "4"},
         0,
         {"Waterfalls for US:",
          "Waterfall walks while the autopilot plays 4 levels:\n"
          "  mediation: walk 1 Banner Banner US order NetworkA_1,NetworkA_0,NetworkU_0 personalised\n"
          "  mediation: walk 1 entry 1 NetworkA ",
          "  mediation: walk 1 served by entry 1 NetworkA\nlevel 1 won in ",
          "score 380\n  mediation: walk 2 RewardedVideo SkinReward US order ", "level 4 won in "},
         {}},
        {"a remote file that is not JSON",
         {"ads-debug", "--resources", resources, "--remote-config", notJson.string()},
         2,
         {},
         {"kalogame: " + notJson.string() + ": "}},
        {"an ad network file with a value out of range",
         {"ads-debug", "--resources", resources, "--ad-networks", networks.string()},
         2,
         {},
         {"kalogame: {networks}: /networks/F/fill: "}},
        {"an unknown option", {"ads-debug", "--everything"}, 2, {}, {"--everything"}},
        {"a country that is no country", {"ads-debug", "--country", "USA"}, 2, {}, {"--country", "USA"}},
    };
    for (const AdsDebugCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Both captures end before the first expectation, so a failure's own message doesn't land
        // in the text being tested.
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const int exitCode = apptest::RunMain(c.args);
        const std::string printed = testing::internal::GetCapturedStdout();
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_EQ(exitCode, c.exitCode) << errors;
        for (const std::string& text : c.printed) {
            EXPECT_THAT(printed, HasSubstr(WithPaths(text)));
        }
        for (const std::string& text : c.errors) {
            EXPECT_THAT(errors, HasSubstr(WithPaths(text)));
        }
        // A failed command must not leave half a listing that a reader could take for a result.
        if (c.exitCode != 0) {
            EXPECT_EQ(printed, "");
        }
    }
}

}  // namespace
