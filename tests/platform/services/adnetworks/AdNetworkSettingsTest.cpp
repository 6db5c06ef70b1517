/*
 * Checks how ad network settings are read from up to three files, laid over each other and
 * resolved for a unit and a country. The fixture writes JSON text to a temporary folder, loads it
 * through the public entry point and captures the log, where faults show up as errors. The shipped
 * file is held to expected values, one table covers the order of scopes, and another covers faulty
 * overrides. Throughout, a value that is not given or is refused leaves the earlier one in force.
 * No engine is needed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/services/adnetworks/AdNetworkSettingsFile.h"
#include "support/CaseName.h"
#include "support/TempFolder.h"

namespace {

using engine::LogLevel;
using services::AdFault;
using services::AdFill;
using services::AdNetwork;
using services::AdNetworkSettings;
using services::AdNetworkSettingsFiles;
using ::testing::HasSubstr;
using ::testing::SizeIs;
using namespace std::string_view_literals;

// Points at the file in the source resources, so the test reads the very settings that are shipped
// and not a copy of them.
std::filesystem::path ShippedFile() {
    return std::filesystem::path(KALO_SOURCE_RESOURCES) / "config" / services::kAdNetworkSettingsFileName;
}

class AdNetworkSettingsTest : public ::testing::Test {
protected:
    // Writes each text to a file in a folder of its own and loads them together. An empty user or
    // command line text means that the layer is not given at all, so its path stays unset. The
    // default file is written in any case.
    AdNetworkSettings Load(const std::string& defaultJson, const std::string& userJson = "",
                           const std::string& commandLineJson = "") {
        AdNetworkSettingsFiles files;
        files.defaultFile = folder.Write("default/ad-networks.json", defaultJson);
        if (!userJson.empty()) {
            files.userFile = folder.Write("user/ad-networks.json", userJson);
        }
        if (!commandLineJson.empty()) {
            files.commandLineFile = folder.Write("cli/ad-networks.json", commandLineJson);
        }
        return services::LoadAdNetworkSettings(files);
    }

    // Captures the log from before the first load until the test ends, so errors raised while
    // loading can be read back.
    engine::ScopedLogCapture log;
    testsupport::TempFolder folder{"kalo-ad-settings"};
};

TEST_F(AdNetworkSettingsTest, TheShippedFileReadsWithoutFaultAndHoldsWhatARealIntegrationSees) {
    AdNetworkSettingsFiles files;
    files.defaultFile = ShippedFile();
    const AdNetworkSettings settings = services::LoadAdNetworkSettings(files);
    // A misspelt key or a value out of range in the shipped file would be logged as an error, so
    // an empty list means that all of it was understood.
    EXPECT_TRUE(log->TextsAt(LogLevel::Error).empty());
    for (const AdNetwork network : services::kAdNetworks) {
        SCOPED_TRACE(std::string(services::AdNetworkName(network)));
        const services::AdNetworkBehaviour& behaviour = settings.Of(network);
        // Fill and latency are held to ranges, so the shipped numbers can be tuned within them
        // without touching this test.
        EXPECT_GE(behaviour.defaults.fill, 0.6f);
        EXPECT_LE(behaviour.defaults.fill, 0.9f);
        EXPECT_GE(behaviour.defaults.latencySeconds, 0.5f);
        EXPECT_LE(behaviour.defaults.latencySeconds, 3.0f);
        EXPECT_EQ(behaviour.defaults.fault, AdFault::None);
        EXPECT_FALSE(behaviour.startNeverCompletes);
        EXPECT_GE(behaviour.countries.size(), 2u) << "fill differs by country";
        EXPECT_GE(behaviour.advertisers.size(), 2u);
    }
    // The screen and mediation values are pinned exactly, so a change to them in the shipped file
    // has to be made here too.
    EXPECT_FLOAT_EQ(settings.screen.interstitialCloseSeconds, 3.0f);
    EXPECT_FLOAT_EQ(settings.screen.videoSeconds, 15.0f);
    // Network U's SDK loads these itself once started, the banner placement among them.
    const services::AdNetworkBehaviour& u = settings.Of(AdNetwork::U);
    // The ids are compared in order and letter by letter. The banner placement is held in a field
    // of its own and not in this list.
    EXPECT_THAT(u.placements, ::testing::ElementsAre("kalo_break", "kalo_skin_reward"));
    EXPECT_EQ(u.bannerPlacement, "kalo_banner");
    EXPECT_FLOAT_EQ(settings.mediation.bannerLoadTimeoutSeconds, 10.0f);
    EXPECT_FLOAT_EQ(settings.mediation.fullScreenLoadTimeoutSeconds, 30.0f);
    EXPECT_FLOAT_EQ(settings.mediation.retryFirstSeconds, 0.5f);
    EXPECT_FLOAT_EQ(settings.mediation.retryFactor, 2.0f);
    EXPECT_FLOAT_EQ(settings.mediation.retryMostSeconds, 60.0f);
}

// A unit and a country to ask for, and the three values that must come out. The name sits in the
// base struct, which is why the cases wrap it in braces of its own.
struct ResolveCase : testsupport::NamedCase {
    const char* unit;
    const char* country;
    float fill;
    float latency;
    AdFault fault;
};

class AdNetworkResolveTest : public AdNetworkSettingsTest,
                             public ::testing::WithParamInterface<ResolveCase> {};

// The narrowest scope that gives a value wins: network, country, unit, unit in that country.
TEST_P(AdNetworkResolveTest, TheNarrowestScopeGivingAValueWins) {
    // Each scope gives only some of the values, so the result has to be put together value by
    // value. India gives a fill but no latency, Germany a latency and a fault but no fill, and the
    // unit a fill of its own plus a latency for India.
    const AdNetworkSettings settings = Load(R"({"networks": {"F": {
        "fill": 0.7, "latencySeconds": 1.5, "fault": "None",
        "countries": {"IN": {"fill": 0.4}, "DE": {"latencySeconds": 0.9, "fault": "AnswersTwice"}},
        "units": {"111111111111111_222222222222222": {"fill": 0.95,
                      "countries": {"IN": {"latencySeconds": 3}}}}}}})");
    // Stops here if the settings did not read cleanly, since the checks below would then compare
    // leftovers of earlier values.
    ASSERT_TRUE(log->TextsAt(LogLevel::Error).empty());
    const ResolveCase& c = GetParam();
    const AdFill fill = settings.Of(AdNetwork::F).Resolve(c.unit, c.country);
    EXPECT_FLOAT_EQ(fill.fill, c.fill);
    EXPECT_FLOAT_EQ(fill.latencySeconds, c.latency);
    EXPECT_EQ(fill.fault, c.fault);
}

// Must equal the unit key in the JSON above, or the unit cases would quietly fall back to the
// network and country scopes.
constexpr const char* kUnit = "111111111111111_222222222222222";
constexpr const char* kOtherUnit = "333333333333333_444444444444444";

// Take the unit in Germany: the fill goes from the network's 0.7 to the unit's 0.95, while the
// latency of 0.9 and the fault come from the country because the unit gives neither. For the unit
// in India the country's fill of 0.4 loses to the unit's 0.95, and the latency goes from 1.5 to
// the 3 given for that unit in that country.
INSTANTIATE_TEST_SUITE_P(
    Scopes, AdNetworkResolveTest,
    ::testing::Values(ResolveCase{{"NetworkDefaults"}, kOtherUnit, "US", 0.7f, 1.5f, AdFault::None},
                      ResolveCase{{"Country"}, kOtherUnit, "IN", 0.4f, 1.5f, AdFault::None},
                      ResolveCase{{"CountryFault"}, kOtherUnit, "DE", 0.7f, 0.9f, AdFault::AnswersTwice},
                      ResolveCase{{"Unit"}, kUnit, "US", 0.95f, 1.5f, AdFault::None},
                      ResolveCase{{"UnitOverCountry"}, kUnit, "DE", 0.95f, 0.9f, AdFault::AnswersTwice},
                      ResolveCase{{"UnitInCountry"}, kUnit, "IN", 0.95f, 3.0f, AdFault::None}),
    testsupport::CaseName{});

// The three texts are the default, user and command line files, in rising order of precedence.
TEST_F(AdNetworkSettingsTest, LaterFilesWinValueByValueAndKeepWhatTheyDoNotGive) {
    const AdNetworkSettings settings =
        Load(R"({"screen": {"videoSeconds": 20},
                 "networks": {"A": {"fill": 0.8, "latencySeconds": 1, "countries": {"US": {"fill": 0.9}}}}})",
             R"({"networks": {"A": {"latencySeconds": 2, "countries": {"US": {"latencySeconds": 0.5}}}}})",
             R"({"networks": {"A": {"fault": "NeverAnswers"}, "U": {"startNeverCompletes": true}}})");
    EXPECT_TRUE(log->TextsAt(LogLevel::Error).empty());
    const services::AdNetworkBehaviour& a = settings.Of(AdNetwork::A);
    // Only the default file gives a fill for A, so it comes through both later files. The latency
    // of 1 is replaced by the user file's 2, and the fault comes from the command line file.
    EXPECT_FLOAT_EQ(a.defaults.fill, 0.8f);
    EXPECT_FLOAT_EQ(a.defaults.latencySeconds, 2.0f);
    EXPECT_EQ(a.defaults.fault, AdFault::NeverAnswers);
    // No unit is configured, so "any" resolves by country alone. The fill of 0.9 is from the
    // default file and the latency of 0.5 from the user file: the two US entries are merged and
    // the later one does not replace the earlier.
    const AdFill us = a.Resolve("any", "US");
    EXPECT_FLOAT_EQ(us.fill, 0.9f);
    EXPECT_FLOAT_EQ(us.latencySeconds, 0.5f);
    EXPECT_TRUE(settings.Of(AdNetwork::U).startNeverCompletes);
    // A flag set for U must not leak to a network that no file mentions.
    EXPECT_FALSE(settings.Of(AdNetwork::F).startNeverCompletes);
    EXPECT_FLOAT_EQ(settings.screen.videoSeconds, 20.0f);
}

// A faulty user file and a part of the error it must cause.
struct FaultyCase : testsupport::NamedCase {
    // A view and not a plain C string, because some cases contain a NUL byte and would be cut off
    // there. The views point at string literals, which live as long as the program.
    std::string_view json;
    const char* fault;
};

class AdNetworkFaultySettingsTest : public AdNetworkSettingsTest,
                                    public ::testing::WithParamInterface<FaultyCase> {};

// A faulty override is named with its fault; what the default file said still serves.
TEST_P(AdNetworkFaultySettingsTest, TheFaultIsReportedWithFileAndKeyAndTheEarlierValuesServe) {
    // The default file is free of faults and gives a value for each thing checked below, while the
    // case's JSON goes in as the user file on top of it.
    const AdNetworkSettings settings =
        Load(R"({"screen": {"videoSeconds": 12}, "networks": {"A": {"fill": 0.8, "latencySeconds": 1.25,
                 "countries": {"US": {"fill": 0.9}}, "advertisers": [{"name": "Kept", "url": "https://kept.example.com/"}]}}})",
             std::string(GetParam().json));
    // One fault must give one error: neither silence nor a chain of follow-up messages.
    const std::vector<std::string> errors = log->TextsAt(LogLevel::Error);
    ASSERT_THAT(errors, SizeIs(1));
    // The message names the file that holds the fault, here the user's and not the default one.
    EXPECT_THAT(errors[0], HasSubstr((folder.Path() / "user" / "ad-networks.json").string() + ": "));
    EXPECT_THAT(errors[0], HasSubstr(GetParam().fault));
    const services::AdNetworkBehaviour& a = settings.Of(AdNetwork::A);
    // From here on the default file's values must have survived. A case such as a fill of 1.5 must
    // be dropped, not clamped to 1.
    EXPECT_FLOAT_EQ(a.defaults.fill, 0.8f);
    EXPECT_FLOAT_EQ(a.defaults.latencySeconds, 1.25f);
    EXPECT_FLOAT_EQ(a.Resolve("any", "US").fill, 0.9f);
    EXPECT_EQ(a.defaults.fault, AdFault::None);
    // A refused advertiser list must leave the earlier list whole, with its single entry.
    ASSERT_THAT(a.advertisers, SizeIs(1));
    EXPECT_EQ(a.advertisers[0].advertiser, "Kept");
    EXPECT_FLOAT_EQ(settings.screen.videoSeconds, 12.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, AdNetworkFaultySettingsTest,
    ::testing::Values(
        FaultyCase{{"BadJson"}, R"({"networks": {"A": {"fill": 0.1,}})", "invalid JSON"},
        FaultyCase{{"NumberBeyondADouble"}, R"({"networks": {"A": {"fill": 1e400}}})", "invalid JSON"},
        // The parser would stop at the NUL and take the document before it.
        FaultyCase{{"NulThenGarbage"},
                   "{\"screen\": {\"videoSeconds\": 40}}\0\x01garbage"sv,
                   "invalid JSON: a NUL byte at line 1, column 33; its ad network settings are not used"},
        FaultyCase{{"NulOnALaterLine"},
                   "{\"screen\":\n {\"videoSeconds\": 40}}\n\0"sv,
                   "invalid JSON: a NUL byte at line 3, column 1"},
        FaultyCase{{"NotAnObject"}, R"([1, 2])", "expected an object"},
        FaultyCase{{"FillOfWrongType"},
                   R"({"networks": {"A": {"fill": "high"}}})",
                   "/networks/A/fill: expected a number from 0 to 1, got \"high\""},
        FaultyCase{{"FillOutOfRange"},
                   R"({"networks": {"A": {"fill": 1.5}}})",
                   "/networks/A/fill: expected a number from 0 to 1, got 1.5"},
        FaultyCase{{"CountryFillOutOfRange"},
                   R"({"networks": {"A": {"countries": {"US": {"fill": -0.2}}}}})",
                   "/networks/A/countries/US/fill: expected a number from 0 to 1"},
        FaultyCase{{"NegativeLatency"},
                   R"({"networks": {"A": {"latencySeconds": -1}}})",
                   "/networks/A/latencySeconds: expected a number of seconds from 0 to 60"},
        FaultyCase{
            {"UnknownFault"},
            R"({"networks": {"A": {"fault": "Sometimes"}}})",
            "/networks/A/fault: expected one of None, NeverAnswers, AnswersTwice, AnswersAfterDestroy, "
            "LoadedThenFailsToShow, got \"Sometimes\""},
        FaultyCase{{"UnknownNetwork"}, R"({"networks": {"B": {"fill": 0.2}}})", "unknown network \"B\""},
        FaultyCase{{"UnknownKey"},
                   R"({"networks": {"A": {"fillRate": 0.2}}})",
                   "/networks/A: unknown key \"fillRate\""},
        FaultyCase{{"BadCountryCode"},
                   R"({"networks": {"A": {"countries": {"usa": {"fill": 0.2}}}}})",
                   "/networks/A/countries/usa: expected a two-letter country code"},
        FaultyCase{{"NonPersonalisedFillOutOfRange"},
                   R"({"networks": {"F": {"nonPersonalisedFill": 1.2}}})",
                   "/networks/F/nonPersonalisedFill: expected a number from 0 to 1, got 1.2"},
        FaultyCase{{"ConsentReadyOfWrongType"},
                   R"({"networks": {"U": {"consentReady": "no"}}})",
                   "/networks/U/consentReady: expected true or false"},
        FaultyCase{{"StartFlagOfWrongType"},
                   R"({"networks": {"A": {"startNeverCompletes": "yes"}}})",
                   "/networks/A/startNeverCompletes: expected true or false"},
        FaultyCase{{"AdvertiserUrlNotWeb"},
                   R"({"networks": {"A": {"advertisers": [{"name": "X", "url": "file:///etc/passwd"}]}}})",
                   "/networks/A/advertisers/0/url: expected a plain http or https address"},
        FaultyCase{{"PlacementsNotAListOfIds"},
                   R"({"networks": {"U": {"placements": ["kalo_break", ""]}}})",
                   "/networks/U/placements: expected a list of placement ids"},
        FaultyCase{{"MediationUnknownKey"},
                   R"({"mediation": {"bannerTimeout": 5}})",
                   "/mediation: unknown key \"bannerTimeout\""},
        FaultyCase{{"BannerTimeoutTooShort"},
                   R"({"mediation": {"bannerLoadTimeoutSeconds": 0}})",
                   "/mediation/bannerLoadTimeoutSeconds: expected a number of seconds from 1 to 300, got 0"},
        FaultyCase{
            {"FullScreenTimeoutTooLong"},
            R"({"mediation": {"fullScreenLoadTimeoutSeconds": 301}})",
            "/mediation/fullScreenLoadTimeoutSeconds: expected a number of seconds from 1 to 300, got 301"},
        FaultyCase{{"RetryFactorBelowOne"},
                   R"({"mediation": {"retryFactor": 0.5}})",
                   "/mediation/retryFactor: expected a number from 1 to 10, got 0.5"},
        FaultyCase{{"RetryCapBelowTheFirstDelay"},
                   R"({"mediation": {"retryFirstSeconds": 5, "retryMostSeconds": 2}})",
                   "/mediation/retryMostSeconds: expected no less than retryFirstSeconds"},
        FaultyCase{{"VideoTooShort"},
                   R"({"screen": {"videoSeconds": 0}})",
                   "/screen/videoSeconds: expected a number of seconds from 0.5 to 300, got 0"}),
    testsupport::CaseName{});

// The user file is optional, so its absence is silent. The default file and one named on the
// command line are expected to exist.
TEST_F(AdNetworkSettingsTest, AMissingDefaultOrCommandLineFileIsAFaultAndAMissingUserFileIsNot) {
    AdNetworkSettingsFiles files;
    files.defaultFile = folder.Path() / "none" / "ad-networks.json";
    files.userFile = folder.Path() / "no-user.json";
    files.commandLineFile = folder.Path() / "no-cli.json";
    const AdNetworkSettings settings = services::LoadAdNetworkSettings(files);
    const std::vector<std::string> errors = log->TextsAt(LogLevel::Error);
    // Two errors for three absent files, in the order in which the layers are read: the default
    // first, then the command line.
    ASSERT_THAT(errors, SizeIs(2));
    EXPECT_THAT(errors[0], HasSubstr(files.defaultFile.string() + ": not found"));
    EXPECT_THAT(errors[1], HasSubstr(files.commandLineFile.string() + ": not found"));
    // With no file read, the built-in values must serve. Comparing with a freshly constructed
    // object avoids repeating their numbers here.
    const AdNetworkSettings builtIn;
    EXPECT_FLOAT_EQ(settings.Of(AdNetwork::U).defaults.fill, builtIn.Of(AdNetwork::U).defaults.fill);
}

}  // namespace
