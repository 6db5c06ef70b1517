/*
 * Runs the ad layer's choice of network order against a local remote configuration service, and
 * checks both the order returned and what was logged on the way. A typical test picks a country,
 * writes the server's values to a temporary file, installs the service, calls Init, lets game time
 * pass and then asks for an order. Log lines, event-log names and analytics design events are read
 * back through the fixture, which keeps marks so that reports from start-up can be told from those
 * of a lookup. Tests that loop over cases build a fresh engine for each one, or change only the
 * country. Installing the service before Init and clearing the reports before the lookup are the
 * two orders to keep.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/AdsRemoteConfig.h"
#include "analytics/AnalyticsWrapper.h"
#include "platform/engine/Log.h"
#include "platform/engine/LoggedValue.h"
#include "platform/services/DeviceBridge.h"
#include "platform/services/EventLogService.h"
#include "platform/services/LocalEventLog.h"
#include "platform/services/LocalRemoteConfig.h"
#include "support/AnalyticsEvents.h"
#include "support/EngineFixture.h"
#include "support/ScopedEnvironment.h"
#include "support/TempFolder.h"

namespace {

using KaloGame::AdPlacement;
using KaloGame::AdsRemoteConfig;
using services::DependencyStatus;
using services::FetchFault;
using services::LocalRemoteConfigSettings;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::MatchesRegex;

// Matches the shape of a time such as "2024-01-31 08:05:09", not a value, because the real time
// differs from run to run. It is joined into larger patterns, so it has no anchors of its own.
constexpr const char* kLastFetchTime = "[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}";

class AdsRemoteConfigTest : public testsupport::EngineTest {
protected:
    AdsRemoteConfigTest() { StartServices(); }

    // The engine's event log kept for the test to read, and analytics started.
    void StartServices() {
        // The empty path stands where a log file would be named; the tests read the events from
        // memory through Events().
        auto events = std::make_unique<services::LocalEventLog>(std::filesystem::path());
        // The raw pointer has to be taken before the move, which hands ownership to
        // EventLogService and leaves `events` null. It is renewed on each call because the next
        // Install brings a new log.
        eventLog = events.get();
        services::EventLogService::Install(std::move(events));
        services::AnalyticsService::Instance().Initialize(*engine, {});
        // Set by hand, since no AnalyticsWrapper component exists in these tests; design events
        // are reported only while this flag is true.
        KaloGame::AnalyticsWrapper::Inited = true;
    }

    // A fresh engine, as the app starts again, in `country`.
    void Restart(const std::string& country) {
        // Destroys the old engine before the new one is built. Assigning the result of make_unique
        // alone would construct the second engine while the first still lives.
        engine.reset();
        engine = std::make_unique<engine::Engine>(Settings());
        StartServices();
        UseCountry(country);
        loggedMark = 0;
        designMark = 0;
    }

    // A fresh engine that believes it runs on `device`.
    void UseDevice(const char* device) {
        engine::EngineSettings settings = Settings();
        // The result is dereferenced unchecked, so `device` must be a name that FindDeviceProfile
        // knows.
        settings.device = *engine::FindDeviceProfile(device);
        engine.reset();
        engine = std::make_unique<engine::Engine>(settings);
        StartServices();
    }

    // The text is passed on as given, so tests can use "tr" in lower case or a string of blanks to
    // see how the ad layer treats it.
    void UseCountry(const std::string& country) {
        services::DeviceBridge::Instance().SetCountryOverride(country);
    }

    // The remote configuration service of this test, its server answering with `values`.
    LocalRemoteConfigSettings RemoteSettings(const std::string& values = "{}") {
        LocalRemoteConfigSettings settings;
        // The file name is the same for each call, so a test that loops over cases has one server
        // answer at a time, that of the latest call.
        settings.valuesFile = server.Write("remote-config.json", values);
        // A fixed seed keeps whatever the service draws at random the same from run to run.
        settings.seed = 5;
        return settings;
    }

    void InstallRemote(const LocalRemoteConfigSettings& settings) {
        services::RemoteConfigService::Install(std::make_unique<services::LocalRemoteConfig>(settings));
    }

    // Init, then time enough for every answer.
    void StartUp(const LocalRemoteConfigSettings& settings) {
        // Init works with the service installed at that moment, so the test's own service has to
        // be in place first.
        InstallRemote(settings);
        AdsRemoteConfig::Init();
        Seconds(kSettleSeconds);
    }

    // What the ad layer logged, tag removed, since the last Clear.
    std::vector<std::string> AdsLines() const {
        // Keeps only Info lines that begin with "[ads]" and cuts those five characters, so
        // "[ads]got local config" becomes "got local config". The country line is left out so that
        // expectations list only the steps of start-up and lookup; a test that wants it asks the
        // log directly.
        std::vector<std::string> lines;
        for (const std::string& text : log->TextsAt(engine::LogLevel::Info)) {
            if (text.starts_with("[ads]") && !text.starts_with("[ads]country: ")) {
                lines.push_back(text.substr(5));
            }
        }
        return lines;
    }

    // The event-logging service's event names since the last ClearReports.
    std::vector<std::string> LoggedEventNames() const {
        std::vector<std::string> names;
        // Starts at the mark rather than at 0, because the event log is never emptied, only read
        // from a later position.
        for (size_t i = loggedMark; i < eventLog->Events().size(); ++i) {
            names.push_back(eventLog->Events()[i]["name"]);
        }
        return names;
    }

    // The analytics design events since the last ClearReports.
    std::vector<nlohmann::json> DesignEvents() const {
        std::vector<nlohmann::json> events = testsupport::EventsOfKind("design");
        // The mark must not exceed the number of events, or the end of the range would lie past
        // the list. Restart therefore puts it back to 0 along with the new engine.
        events.erase(events.begin(), events.begin() + static_cast<std::ptrdiff_t>(designMark));
        return events;
    }

    // The text log is really emptied, while the two event lists stay whole and only their marks
    // move to the current end. With 3 events so far, the next read begins at index 3.
    void ClearReports() {
        log.Clear();
        loggedMark = eventLog->Events().size();
        designMark = testsupport::EventsOfKind("design").size();
    }

    // Game seconds, long enough for the dependency check, the fetch and the activation to finish
    // one after the other.
    static constexpr double kSettleSeconds = 3.0;

    testsupport::TempFolder server{"kalo-remote"};
    // Not owned: the installed EventLogService holds the log, and StartServices points this at the
    // new one.
    services::LocalEventLog* eventLog = nullptr;
    size_t loggedMark = 0;
    size_t designMark = 0;
};

TEST_F(AdsRemoteConfigTest, BuiltInDocumentsGiveEachCountryItsOrder) {
    // The US has its own banner entry, while DE is in none of the built-in documents and gets
    // their defaults. The "tr" row is in lower case, and its rewarded order is the only one here
    // with a3 and f3.
    const struct {
        const char* country;
        const char* banner;
        const char* interstitial;
        const char* rewarded;
    } cases[] = {
        {"US", "a2,a1,f1,f2,u", "a2,a1,f1,f2,u", "f2,u,f1,a1,a2"},
        {"DE", "a1,a2,f1,f2,u", "a2,a1,f1,f2,u", "f2,u,f1,a1,a2"},
        {"CN", "a1,a2,f1,f2,u", "u,f2,a1,a2,f1", "u,f2,a1,a2,f1"},
        {"tr", "a1,a2,f1,f2,u", "f2,f1,u,a1,a2", "f2,u,f1,a1,a2,a3,f3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.country);
        UseCountry(c.country);
        EXPECT_EQ(AdsRemoteConfig::GetBannerOrder(), c.banner);
        EXPECT_EQ(AdsRemoteConfig::GetInterstitialOrder(), c.interstitial);
        EXPECT_EQ(AdsRemoteConfig::GetRewardedVideoOrder(AdPlacement::SkinReward), c.rewarded);
    }
}

// No remote service is started here, so the lookups have only the built-in documents to go by.
// Each one leaves one log line and one design event, named after its placement.
TEST_F(AdsRemoteConfigTest, BeforeTheServiceIsReadyEachLookupReportsOneLocalOriginToAnalyticsOnly) {
    UseCountry("US");
    EXPECT_EQ(AdsRemoteConfig::GetBannerOrder(), "a2,a1,f1,f2,u");
    EXPECT_EQ(AdsRemoteConfig::GetRewardedVideoOrder(AdPlacement::CoinReward), "f2,u,f1,a1,a2");
    EXPECT_TRUE(log->Contains("[ads]country: us"));
    EXPECT_THAT(AdsLines(), ElementsAre("got local config", "got local config"));
    EXPECT_THAT(DesignEvents(), ElementsAre(testsupport::DesignEvent("ads:config:local:Banner"),
                                            testsupport::DesignEvent("ads:config:local:CoinReward")));
    EXPECT_TRUE(eventLog->Events().empty()) << "the event log is reached only once the service is set up";

    // With the flag down the third lookup still returns an order but adds no design event, so the
    // count stays at the 2 made above.
    KaloGame::AnalyticsWrapper::Inited = false;
    AdsRemoteConfig::GetInterstitialOrder();
    EXPECT_EQ(DesignEvents().size(), 2u) << "no design event before the analytics wrapper is up";
}

TEST_F(AdsRemoteConfigTest, EachPlacementHasItsRemoteKey) {
    const std::vector<std::pair<AdPlacement, const char*>> cases = {
        {AdPlacement::Banner, "ad_banner"},
        {AdPlacement::Interstitial, "ad_inter"},
        {AdPlacement::SkipReward, "ad_skip"},
        {AdPlacement::SkinReward, "ad_skin"},
        {AdPlacement::CoinReward, "ad_mcoin"},
        {AdPlacement::GiftReward, "ad_gift"},
        {AdPlacement::ReviveReward, "ad_life"},
        {AdPlacement::TimeReward, "ad_time"},
        {AdPlacement::Challengelife, "ad_Challengelife"},
    };
    for (const auto& [placement, key] : cases) {
        EXPECT_EQ(AdsRemoteConfig::GetRemoteConfigKey(placement), key) << KaloGame::ValueName(placement);
    }
    // 42 is outside the listed placements, which shows that an unknown value gets the general key
    // instead of failing.
    EXPECT_EQ(AdsRemoteConfig::GetRemoteConfigKey(static_cast<AdPlacement>(42)), "ad_config");
}

TEST_F(AdsRemoteConfigTest, BuiltInDocumentsAreLaidOutOneMemberPerLineWithAlignedValues) {
    // The whole text is compared, not the parsed JSON, so a change in spacing fails too. Values
    // start in the column set by the longest name, "default", which is why "tr" is followed by six
    // spaces.
    EXPECT_EQ(AdsRemoteConfig::local_banner_order_str,
              "{\n"
              "  \"default\": \"a1,a2,f1,f2,u\",\n"
              "  \"tr\":      \"a1,a2,f1,f2,u\",\n"
              "  \"br\":      \"a1,a2,f1,f2,u\",\n"
              "  \"us\":      \"a2,a1,f1,f2,u\",\n"
              "  \"local\":   \"\"\n"
              "}");
    for (const std::string* document :
         {&AdsRemoteConfig::local_interstitial_order_str, &AdsRemoteConfig::local_rewarded_video_order_str}) {
        const nlohmann::json parsed = nlohmann::json::parse(*document);
        EXPECT_EQ(parsed.size(), 5u);
        EXPECT_EQ(parsed.at("local"), "");
        // Parsing would lose the layout, so the raw text is searched: a line break, two spaces,
        // the name, then six spaces to bring the value under that of "default".
        EXPECT_NE(document->find("\n  \"cn\":      \""), std::string::npos) << *document;
    }
}

TEST_F(AdsRemoteConfigTest, StartUpRegistersTheDefaultsFetchesAndActivatesTheServersValues) {
    UseCountry("US");
    InstallRemote(RemoteSettings(R"({"ad_banner": {"default": "u,a1"}})"));
    AdsRemoteConfig::Init();
    EXPECT_FALSE(AdsRemoteConfig::isRemoteConfigInitialized) << "Init returns before the service answers";
    EXPECT_EQ(AdsRemoteConfig::dependencyStatus, DependencyStatus::UnavailableOther);
    // Ten frames are enough for the dependency answer but not for the fetch, so the checks below
    // see the service ready while it still holds only its defaults.
    Frames(10);
    EXPECT_TRUE(AdsRemoteConfig::isRemoteConfigInitialized);
    EXPECT_EQ(AdsRemoteConfig::dependencyStatus, DependencyStatus::Available);
    EXPECT_THAT(LoggedEventNames(), ElementsAre("[kalo]init ads"));
    EXPECT_EQ(AdsRemoteConfig::GetBannerOrder(), "a2,a1,f1,f2,u")
        << "the registered default, until the fetch";

    Seconds(kSettleSeconds);
    const std::vector<std::string> lines = AdsLines();
    // Four of the five lines come from start-up. The third, "got local config", was written by the
    // GetBannerOrder call above, which ran between the start of the fetch and its end.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "RemoteConfig configured and ready!");
    EXPECT_EQ(lines[1], "Fetching data...");
    EXPECT_EQ(lines[2], "got local config");
    EXPECT_EQ(lines[3], "Fetch completed successfully!");
    EXPECT_THAT(lines[4], MatchesRegex(std::string("Remote data loaded and ready \\(last fetch time ") +
                                       kLastFetchTime + "\\)\\."));

    ClearReports();
    EXPECT_EQ(AdsRemoteConfig::GetBannerOrder(), "u,a1");
    // The order comes from the default registered with the remote service, yet it is reported as
    // local, as the events below show.
    EXPECT_EQ(AdsRemoteConfig::GetInterstitialOrder(), "a2,a1,f1,f2,u") << "no remote value: the default";
    EXPECT_THAT(LoggedEventNames(), ElementsAre("remote ad config", "local ad config"));
    EXPECT_THAT(DesignEvents(), ElementsAre(testsupport::DesignEvent("ads:config:remote:Banner"),
                                            testsupport::DesignEvent("ads:config:local:Interstitial")));
}

TEST_F(AdsRemoteConfigTest, EveryKeyDefaultsToItsBuiltInDocument) {
    LocalRemoteConfigSettings settings = RemoteSettings();
    // A failed fetch leaves nothing activated, so GetValueString can only return what Init
    // registered as defaults.
    settings.fetchFault = FetchFault::Error;
    StartUp(settings);
    const services::RemoteConfigService& service = services::RemoteConfigService::Instance();
    EXPECT_EQ(service.GetValueString("ad_banner"), AdsRemoteConfig::local_banner_order_str);
    EXPECT_EQ(service.GetValueString("ad_inter"), AdsRemoteConfig::local_interstitial_order_str);
    for (const char* key : {"ad_config", "ad_skip", "ad_skin", "ad_mcoin", "ad_gift", "ad_life", "ad_time",
                            "ad_Challengelife"}) {
        EXPECT_EQ(service.GetValueString(key), AdsRemoteConfig::local_rewarded_video_order_str) << key;
    }
}

TEST_F(AdsRemoteConfigTest, UnavailableDependenciesAreLoggedAndTheBuiltInDocumentsServeTheRun) {
    UseCountry("US");
    // The server's banner order "u" differs from the built-in one, so a fetch that ran in spite of
    // the missing dependency would show in the order below.
    LocalRemoteConfigSettings settings = RemoteSettings(R"({"ad_banner": {"default": "u"}})");
    settings.dependencyStatus = DependencyStatus::UnavailableMissing;
    StartUp(settings);
    EXPECT_THAT(AdsLines(),
                ElementsAre("Could not resolve all remote config dependencies: UnavailableMissing"));
    EXPECT_FALSE(AdsRemoteConfig::isRemoteConfigInitialized);
    EXPECT_EQ(AdsRemoteConfig::dependencyStatus, DependencyStatus::UnavailableMissing);
    EXPECT_EQ(AdsRemoteConfig::GetBannerOrder(), "a2,a1,f1,f2,u");
    EXPECT_TRUE(eventLog->Events().empty());
    EXPECT_THAT(DesignEvents(), ElementsAre(testsupport::DesignEvent("ads:config:local:Banner")));
}

// `lines` holds the patterns expected after the two lines that every fetch begins with. A
// `fetchLimit` of 0 makes even the first fetch throttled, with no fault set.
struct FetchOutcomeCase {
    const char* name;
    FetchFault fault;
    int fetchLimit;
    std::vector<std::string> lines;
};

TEST_F(AdsRemoteConfigTest, EachFetchOutcomeIsLoggedItsWayAndTheDefaultsStayInUse) {
    const std::string throttled = std::string("Fetch throttled until ") + kLastFetchTime;
    // A fetch can finish in one sense and not in another: in the "pending" row the call completes
    // while its status still says pending, so both lines are expected. "invalid" has just one
    // line, as no failure reason follows it.
    const std::vector<FetchOutcomeCase> cases = {
        {"error", FetchFault::Error, 5, {"Fetch encountered an error.", "Fetch failed for unknown reason"}},
        {"invalid", FetchFault::Invalid, 5, {"Fetch encountered an error."}},
        {"canceled", FetchFault::Canceled, 5, {"Fetch canceled.", "Latest Fetch call still pending."}},
        {"pending",
         FetchFault::StillPending,
         5,
         {"Fetch completed successfully!", "Latest Fetch call still pending."}},
        {"throttled", FetchFault::None, 0, {"Fetch encountered an error.", throttled}},
    };
    UseCountry("US");
    for (const FetchOutcomeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Without a new engine, a case would start with the service state and fetch result of the
        // one before.
        Restart("US");
        log.Clear();
        LocalRemoteConfigSettings settings = RemoteSettings(R"({"ad_banner": {"default": "u"}})");
        settings.fetchFault = c.fault;
        settings.fetchLimit = c.fetchLimit;
        StartUp(settings);
        std::vector<std::string> lines = AdsLines();
        // Two lines come first, "RemoteConfig configured and ready!" and "Fetching data...", so
        // the "error" case needs 2 + 2 = 4. The assertion must stop the test on a mismatch,
        // because the loop below indexes by these counts.
        ASSERT_EQ(lines.size(), 2 + c.lines.size());
        EXPECT_EQ(lines[1], "Fetching data...");
        for (size_t i = 0; i < c.lines.size(); ++i) {
            EXPECT_THAT(lines[2 + i], MatchesRegex(c.lines[i]));
        }
        EXPECT_EQ(AdsRemoteConfig::GetBannerOrder(), "a2,a1,f1,f2,u");
    }
}

TEST_F(AdsRemoteConfigTest, ABadServerFileIsReportedAndTheBuiltInDocumentsGoOn) {
    UseCountry("US");
    // The text ends after the colon, so the server file as a whole cannot be parsed, unlike a
    // single bad value inside a readable file.
    LocalRemoteConfigSettings settings = RemoteSettings(R"({"ad_banner": )");
    StartUp(settings);
    const std::vector<std::string> errors = log->TextsAt(engine::LogLevel::Error);
    ASSERT_FALSE(errors.empty());
    EXPECT_THAT(errors.front(), ::testing::HasSubstr(settings.valuesFile.string() + ": invalid JSON"));
    EXPECT_EQ(AdsRemoteConfig::GetBannerOrder(), "a2,a1,f1,f2,u");
    EXPECT_EQ(AdsRemoteConfig::GetInterstitialOrder(), "a2,a1,f1,f2,u");
}

// `events` lists the origins reported, in order: "remote" then "local" means that a remote
// document was read but gave no usable order, so the lookup went on.
struct RemoteDocumentCase {
    const char* name;
    const char* serverValues;
    AdPlacement placement;
    const char* order;
    std::vector<std::string> events;
    // How the origin of the order begins.
    const char* origin;
};

TEST_F(AdsRemoteConfigTest, RemoteDocumentsAreLookedUpByCountryWithEveryFallback) {
    // The rows follow the steps of a lookup: the exact country name, the name in another letter
    // case, "default", then the game's own order. A remote document that parses is reported as
    // remote even if it lacks an order, while text that is not JSON is reported only as local.
    const std::vector<RemoteDocumentCase> cases = {
        {"default only",
         R"({"ad_banner": {"default": "u,a2"}})",
         AdPlacement::Banner,
         "u,a2",
         {"remote"},
         "remote ad_banner[default]"},
        {"country member",
         R"({"ad_inter": {"default": "u", "de": "f1,a1"}})",
         AdPlacement::Interstitial,
         "f1,a1",
         {"remote"},
         "remote ad_inter[de]"},
        {"country member in upper case",
         R"({"ad_inter": {"default": "u", "DE": "f1,a1"}})",
         AdPlacement::Interstitial,
         "f1,a1",
         {"remote"},
         "remote ad_inter[DE]"},
        {"country member in mixed case",
         R"({"ad_banner": {"dE": "a2"}})",
         AdPlacement::Banner,
         "a2",
         {"remote"},
         "remote ad_banner[dE]"},
        {"exact country name before another case",
         R"({"ad_inter": {"DE": "u", "de": "f1,a1"}})",
         AdPlacement::Interstitial,
         "f1,a1",
         {"remote"},
         "remote ad_inter[de]"},
        {"placement key",
         R"({"ad_skin": {"de": "u,f2"}})",
         AdPlacement::SkinReward,
         "u,f2",
         {"remote"},
         "remote ad_skin[de]"},
        {"other placement's key",
         R"({"ad_skin": {"de": "u,f2"}})",
         AdPlacement::CoinReward,
         "f2,u,f1,a1,a2",
         {"local"},
         "built-in ad_mcoin[default]"},
        {"neither country nor default",
         R"({"ad_banner": {"us": "u"}})",
         AdPlacement::Banner,
         "a1,a2,f1,f2,u",
         {"remote", "local"},
         "fixed in the game (remote ad_banner has neither \"de\" nor \"default\")"},
        {"default is a number",
         R"({"ad_banner": {"default": 5}})",
         AdPlacement::Banner,
         "a1,a2,f1,f2,u",
         {"remote", "local"},
         "built-in ad_banner[default] (remote ad_banner[default] is number, not an order string)"},
        {"not JSON",
         R"({"ad_banner": "{oops"})",
         AdPlacement::Banner,
         "a1,a2,f1,f2,u",
         {"local"},
         "fixed in the game (ad_banner: invalid JSON"},
        {"empty text",
         R"({"ad_banner": ""})",
         AdPlacement::Banner,
         "a1,a2,f1,f2,u",
         {"local"},
         "fixed in the game (ad_banner: "},
    };
    UseCountry("DE");
    for (const RemoteDocumentCase& c : cases) {
        SCOPED_TRACE(c.name);
        Restart("DE");
        StartUp(RemoteSettings(c.serverValues));
        // Drops the reports of start-up, so that the lists compared below hold only what this one
        // lookup caused.
        ClearReports();
        const std::string order = c.placement == AdPlacement::Banner ? AdsRemoteConfig::GetBannerOrder()
                                  : c.placement == AdPlacement::Interstitial
                                      ? AdsRemoteConfig::GetInterstitialOrder()
                                      : AdsRemoteConfig::GetRewardedVideoOrder(c.placement);
        EXPECT_EQ(order, c.order);
        std::vector<std::string> names;
        std::vector<nlohmann::json> designs;
        // Each origin gives one entry in both lists: "remote" for the banner becomes "remote ad
        // config" and "ads:config:remote:Banner".
        for (const std::string& origin : c.events) {
            names.push_back(origin + " ad config");
            designs.push_back(testsupport::DesignEvent("ads:config:" + origin + ":" +
                                                       std::string(KaloGame::ValueName(c.placement))));
        }
        EXPECT_THAT(LoggedEventNames(), ElementsAreArray(names));
        EXPECT_THAT(DesignEvents(), ElementsAreArray(designs));
        // Called after the event checks, so nothing it may report can disturb them.
        const AdsRemoteConfig::OrderLookup lookup = AdsRemoteConfig::LookUpOrder(c.placement);
        EXPECT_EQ(lookup.order, c.order);
        // Only the beginning is compared, because some origins go on with the parser's own
        // message.
        EXPECT_THAT(lookup.origin, ::testing::StartsWith(c.origin));
    }
}

TEST_F(AdsRemoteConfigTest, AFaultyEntryIsOneWarningNamingKeyAndCountryAndTheBuiltInOrderServes) {
    // In each row the remote document is readable but its entry for DE, or the default used in its
    // place, is no usable order. The last row shows that an empty order counts as faulty too.
    const std::vector<std::pair<const char*, const char*>> documents = {
        {"country mapped to null", R"({"ad_inter": {"default": "u", "de": null}})"},
        {"country mapped to a number", R"({"ad_inter": {"DE": 5}})"},
        {"country mapped to broken JSON", R"({"ad_inter": {"de": "{\"a1\": "}})"},
        {"default naming no network", R"({"ad_inter": {"default": "x1, zz,9"}})"},
        {"empty order", R"({"ad_inter": {"de": ""}})"},
    };
    UseCountry("DE");
    for (const auto& [name, serverValues] : documents) {
        SCOPED_TRACE(name);
        Restart("DE");
        StartUp(RemoteSettings(serverValues));
        ClearReports();
        // The built-in interstitial order for DE, unlike the fixed order used when no document has one.
        EXPECT_EQ(AdsRemoteConfig::GetInterstitialOrder(), "a2,a1,f1,f2,u");
        // The second lookup is there for the warning count below: it reports its origins again but
        // must not repeat the warning.
        EXPECT_EQ(AdsRemoteConfig::GetInterstitialOrder(), "a2,a1,f1,f2,u");
        const std::vector<std::string> warnings = log->TextsAt(engine::LogLevel::Warning);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_THAT(warnings[0], ::testing::HasSubstr("\"ad_inter\""));
        // The country is named in lower case in each row, including the one where the server wrote
        // "DE" and the one where only "default" was present.
        EXPECT_THAT(warnings[0], ::testing::HasSubstr("\"de\""));
        EXPECT_THAT(AdsLines(), ElementsAre("got remote config", "got local config", "got remote config",
                                            "got local config"));
        EXPECT_THAT(LoggedEventNames(), ElementsAre("remote ad config", "local ad config", "remote ad config",
                                                    "local ad config"));
    }
}

TEST_F(AdsRemoteConfigTest, ADocumentNestedTooDeepIsRefusedWithAMessageAndTheFixedOrderServes) {
    UseCountry("DE");
    // The brackets balance, so the text is well-formed JSON and depth is the only reason to refuse
    // it.
    const std::string deep = std::string(100'000, '[') + std::string(100'000, ']');
    // The document goes in as a string value, so the server file itself is only one level deep and
    // is read normally. The nesting is met when the ad layer parses that value.
    StartUp(RemoteSettings(nlohmann::json{{"ad_banner", R"({"default": )" + deep + "}"}}.dump()));
    log.Clear();
    EXPECT_EQ(AdsRemoteConfig::GetBannerOrder(), "a1,a2,f1,f2,u");
    EXPECT_THAT(AdsLines(), ElementsAre("invalid JSON: nested deeper than 64 levels", "got local config"));
}

TEST_F(AdsRemoteConfigTest, HostileTextInARemoteDocumentReachesTheLogEscapedAndCut) {
    const std::vector<std::pair<const char*, std::string>> documents = {
        {"control characters in a document that is no object", "[\"\x1b[2J\\n[ads]forged line\"]"},
        {"control characters where the parser stops", "\x1b]0;title\x07{oops"},
        {"a huge document that is no object", "[\"" + std::string(100'000, 'x') + "\"]"},
    };
    UseCountry("DE");
    for (const auto& [name, document] : documents) {
        SCOPED_TRACE(name);
        Restart("DE");
        // dump() writes control bytes as JSON escapes, which keeps the server file valid; reading
        // it gives the ad layer the raw bytes again.
        StartUp(RemoteSettings(nlohmann::json{{"ad_banner", document}}.dump()));
        log.Clear();
        EXPECT_EQ(AdsRemoteConfig::GetBannerOrder(), "a1,a2,f1,f2,u");
        // An empty log would let the loop below pass without checking a single line.
        ASSERT_FALSE(log->Lines().empty());
        for (const engine::LogLine& line : log->Lines()) {
            // Twice the limit for one value leaves room for the words around it, yet is far below
            // the 100,000 characters of the last document.
            EXPECT_LT(line.text.size(), 2 * engine::kMaxLoggedValue) << line.text;
            const bool controlFree = std::none_of(line.text.begin(), line.text.end(), [](char c) {
                // Where char is signed, a byte of 0x80 or more is negative and would count as
                // below 0x20, so UTF-8 text would be taken for control characters.
                const auto byte = static_cast<unsigned char>(c);
                return byte < 0x20 || byte == 0x7f;
            });
            EXPECT_TRUE(controlFree) << line.text;
        }
    }
}

// No `locale` means that the platform reports none. `engineLines` are all the Info lines expected
// from the query, in order, tagged or not.
struct DeviceCountryCase {
    const char* name;
    const char* device;
    std::optional<services::Locale> locale;
    std::vector<std::string> engineLines;
    const char* country;
};

TEST_F(AdsRemoteConfigTest, TheCountryComesFromThePlatformAndIsUnknownWhenThereIsNone) {
    const std::vector<DeviceCountryCase> cases = {
        {"android", "android-phone", services::Locale{"de", "DE"}, {"Android lang: de_DE"}, "DE"},
        {"android without locale", "android-phone", std::nullopt, {"locale null"}, "unknown"},
        {"android blank country",
         "android-phone",
         services::Locale{"en", " "},
         {"Android lang: en_ "},
         "unknown"},
        {"ios", "iphone-x", services::Locale{"de", "DE"}, {}, "unknown"},
    };
    for (const DeviceCountryCase& c : cases) {
        SCOPED_TRACE(c.name);
        UseDevice(c.device);
        services::DeviceBridge::Instance().SetDefaultLocale(c.locale);
        // Comes after the device change, because the check below compares the complete list of
        // Info lines and would also see those of the engine's start.
        log.Clear();
        // The country keeps the letter case of its source, "DE" here; the lower-case form appears
        // in the lookup's own log line.
        EXPECT_EQ(AdsRemoteConfig::GetISOCode(), c.country);
        EXPECT_THAT(log->TextsAt(engine::LogLevel::Info), ElementsAreArray(c.engineLines));
    }
}

TEST_F(AdsRemoteConfigTest, OnTheDesktopTheCountryIsTheSystemRegion) {
    // LC_ALL and LC_MESSAGES take precedence over LANG, so both are blanked; otherwise the
    // settings of the machine running the test could decide the region.
    const testsupport::ScopedEnvironment all("LC_ALL", "");
    const testsupport::ScopedEnvironment messages("LC_MESSAGES", "");
    const testsupport::ScopedEnvironment lang("LANG", "pt_BR.UTF-8");
    EXPECT_EQ(AdsRemoteConfig::GetISOCode(), "BR");
    // The order is Brazil's own entry, not the default "a2,a1,f1,f2,u", so the region found in
    // LANG really reaches the lookup.
    EXPECT_EQ(AdsRemoteConfig::GetInterstitialOrder(), "a2,a1,u,f2,f1");
    // An override of blanks still wins over LANG, which names BR at this point, and counts as no
    // country.
    UseCountry("  ");
    EXPECT_EQ(AdsRemoteConfig::GetISOCode(), "unknown");
    const testsupport::ScopedEnvironment c("LANG", "C");
    // Removes the blank override so that the environment is asked again. Left in place, it would
    // give "unknown" by itself, and the "C" locale, which has no region, would go untested.
    services::DeviceBridge::Instance().SetCountryOverride(std::nullopt);
    EXPECT_EQ(AdsRemoteConfig::GetISOCode(), "unknown");
}

}  // namespace
