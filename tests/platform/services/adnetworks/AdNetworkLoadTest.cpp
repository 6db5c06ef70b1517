/*
 * Checks how an ad load turns out in the simulator: whether it fills, which error it gives, how
 * long it takes, and whether a seed reproduces it. Each test builds settings as JSON, starts the
 * networks, loads through a probe and reads the probe's record. The outcome table uses fills of 0
 * and 1, so its results do not hang on a random draw. The seed tests use a fill of one half and
 * compare whole runs of loads.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/services/DeviceBridge.h"
#include "platform/services/adnetworks/AdNetworkFixture.h"
#include "platform/services/adnetworks/AdNetworkSimulator.h"
#include "platform/services/adnetworks/NetworkASdk.h"

namespace {

using adnetworktest::AdNetworkTest;
using adnetworktest::LoadProbe;
using adnetworktest::UnitOf;
using services::AdNetwork;
using ::testing::HasSubstr;

// `body` is a complete JSON object: network A with {"fill": 1} gives {"networks": {"A": {"fill":
// 1}}}.
std::string NetworkJson(AdNetwork network, const std::string& body) {
    return R"({"networks": {")" + std::string(services::AdNetworkName(network)) + R"(": )" + body + "}}";
}

// One load and its expected answer. `error` is a part of the message to look for and is left empty
// where the load fills.
struct OutcomeCase {
    std::string name;
    AdNetwork network;
    std::string body;
    std::string country;
    std::string unit;
    bool filled;
    std::string error;
};

// GoogleTest finds this by the argument's type and prints the case by name instead of dumping its
// bytes.
void PrintTo(const OutcomeCase& c, std::ostream* out) {
    *out << c.name;
}

// The network's own words for no fill and for an id not of its form.
std::string NoFillText(AdNetwork network) {
    return network == AdNetwork::A   ? "No fill."
           : network == AdNetwork::F ? "No fill"
                                     : "No fill for placement";
}
// These are fragments to be searched for inside the full message, which is why the one for U
// starts in the middle of a sentence.
std::string InvalidIdText(AdNetwork network) {
    return network == AdNetwork::A   ? "Invalid request: the ad unit id"
           : network == AdNetwork::F ? "Invalid placement id"
                                     : "is not a valid placement id";
}

// Builds eight cases for each network, so all networks are held to the same rules and differ only
// in their ids and messages.
std::vector<OutcomeCase> OutcomeCases() {
    std::vector<OutcomeCase> cases;
    for (const AdNetwork network : services::kAdNetworks) {
        // Prefixing the network keeps test names unique, as GoogleTest requires within a suite.
        const std::string n(services::AdNetworkName(network));
        const std::string unit = UnitOf(network);
        const std::string noFill = NoFillText(network);
        cases.push_back({n + "_FillOne", network, R"({"fill": 1})", "US", unit, true, ""});
        cases.push_back({n + "_FillZero", network, R"({"fill": 0})", "US", unit, false, noFill});
        cases.push_back({n + "_CountryWithoutFill", network,
                         R"({"fill": 1, "countries": {"IN": {"fill": 0}}})", "IN", unit, false, noFill});
        // Uses the same settings as the case before it but asks from another country, so India's
        // zero must not spread to Germany.
        cases.push_back({n + "_OtherCountryKeepsTheDefault", network,
                         R"({"fill": 1, "countries": {"IN": {"fill": 0}}})", "DE", unit, true, ""});
        cases.push_back({n + "_CountryWithFill", network, R"({"fill": 0, "countries": {"BR": {"fill": 1}}})",
                         "BR", unit, true, ""});
        cases.push_back({n + "_UnitWithoutFill", network,
                         R"({"fill": 1, "units": {")" + unit + R"(": {"fill": 0}}})", "US", unit, false,
                         noFill});
        // The unit gives no fill for itself, only one for India. The network's 0 is therefore
        // overridden by the 1 found under the unit's country.
        cases.push_back({n + "_UnitInCountryWithFill", network,
                         R"({"fill": 0, "units": {")" + unit + R"(": {"countries": {"IN": {"fill": 1}}}}})",
                         "IN", unit, true, ""});
        // The fill is 1, so the failure can come from the id alone.
        cases.push_back({n + "_IdNotOfTheNetworksForm", network, R"({"fill": 1})", "US", "not an id", false,
                         InvalidIdText(network)});
    }
    return cases;
}

class AdNetworkOutcomeTest : public AdNetworkTest, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(AdNetworkOutcomeTest, ALoadFillsOrFailsWithTheNetworksMessageAsItsSettingsSay) {
    const OutcomeCase& c = GetParam();
    // The country is set before the networks are configured and started, so the load is judged by
    // it from the outset.
    services::DeviceBridge::Instance().SetCountryOverride(c.country);
    Configure(NetworkJson(c.network, c.body));
    StartNetworks();
    const std::unique_ptr<LoadProbe> probe = adnetworktest::MakeLoadProbe(c.network, c.unit, EventObject());
    probe->Load();
    ASSERT_TRUE(RunUntil([&probe] { return probe->record.Answers() > 0; }));
    // Another second of frames gives a surplus answer time to appear before the count is checked.
    Seconds(1.0);
    EXPECT_EQ(probe->record.Answers(), 1) << "one answer per load";
    EXPECT_EQ(probe->record.loaded, c.filled ? 1 : 0);
    if (!c.filled) {
        EXPECT_THAT(probe->record.lastError, HasSubstr(c.error));
    }
}

INSTANTIATE_TEST_SUITE_P(Table, AdNetworkOutcomeTest, ::testing::ValuesIn(OutcomeCases()),
                         adnetworktest::NetworkCaseName{});

class AdNetworkTimingTest : public AdNetworkTest, public ::testing::WithParamInterface<AdNetwork> {};

// The latency is the least an answer takes, and it takes at most half again as long.
TEST_P(AdNetworkTimingTest, AnAnswerComesOnALaterFrameAfterTheUnitsLatency) {
    const AdNetwork network = GetParam();
    // The unit's 2 seconds must win over the network's 0.5. If they were ignored, answers would
    // come long before the lower bound of 2.0 below.
    Configure(NetworkJson(network, R"({"fill": 1, "latencySeconds": 0.5, "units": {")" + UnitOf(network) +
                                       R"(": {"latencySeconds": 2}}})"));
    StartNetworks();
    // Repeated because the latency varies from load to load. Each round has a new probe, since a
    // probe notes only its first answer's time.
    for (int load = 0; load < 5; ++load) {
        const std::unique_ptr<LoadProbe> probe =
            adnetworktest::MakeLoadProbe(network, UnitOf(network), EventObject());
        probe->Load();
        EXPECT_EQ(probe->record.Answers(), 0) << "never within the call";
        ASSERT_TRUE(RunUntil([&probe] { return probe->record.Answers() > 0; }));
        EXPECT_GE(*probe->record.firstAnswerAfter, 2.0);
        // Half again as long as 2 seconds is 3.0, and two frames are allowed for handing the
        // answer over.
        EXPECT_LE(*probe->record.firstAnswerAfter, 3.0 + 2 * kFrame);
    }
}

TEST_P(AdNetworkTimingTest, LoadsAskedForBeforeStartUpWaitForIt) {
    const AdNetwork network = GetParam();
    Configure(NetworkJson(network, R"({"fill": 1, "latencySeconds": 0.5, "startSeconds": 2})"));
    const std::unique_ptr<LoadProbe> probe =
        adnetworktest::MakeLoadProbe(network, UnitOf(network), EventObject());
    // The load is asked for first on purpose, so the probe's clock runs through the whole
    // start-up.
    probe->Load();
    StartNetworks();
    ASSERT_TRUE(RunUntil([&probe] { return probe->record.Answers() > 0; }));
    // 2 seconds of start-up and then 0.5 of latency make 2.5. A latency counted from the load call
    // would have run out during the start-up and given a smaller figure.
    EXPECT_GE(*probe->record.firstAnswerAfter, 2.5);
    EXPECT_EQ(probe->record.loaded, 1);
}

INSTANTIATE_TEST_SUITE_P(Networks, AdNetworkTimingTest, ::testing::ValuesIn(services::kAdNetworks),
                         adnetworktest::NetworkCaseName{});

// Compares runs of loads made with the same or different seeds. Each run returns one true or false
// per load, in order.
class AdNetworkSeedTest : public AdNetworkTest {
protected:
    // Which of `count` loads in a row filled, on a network that fills half of them.
    std::vector<bool> Outcomes(uint32_t seed, AdNetwork network, int count, bool otherTrafficOnA = false) {
        // Each run on a fresh engine, whose networks have seen no traffic yet.
        UseDevice(engine::DeviceProfiles().front().id);
        Configure(
            R"({"networks": {"A": {"fill": 0.5, "latencySeconds": 0.1}, "F": {"fill": 0.5, "latencySeconds": 0.1},
                      "U": {"fill": 0.5, "latencySeconds": 0.1}}})",
            seed);
        StartNetworks();
        const std::unique_ptr<LoadProbe> probe =
            adnetworktest::MakeLoadProbe(network, UnitOf(network), EventObject());
        // Created in both kinds of run, so they differ only in whether this probe loads and not in
        // which objects exist.
        const std::unique_ptr<LoadProbe> other =
            adnetworktest::MakeLoadProbe(AdNetwork::A, adnetworktest::kOtherUnitA, EventObject());
        std::vector<bool> filled;
        for (int load = 0; load < count; ++load) {
            if (otherTrafficOnA) {
                // Loads on network A go out ahead of each measured load, so shared random draws
                // between networks would shift the measured outcomes.
                other->Load();
            }
            probe->Load();
            // Can be read after the load call, because an answer never comes within it.
            const int before = probe->record.loaded;
            // The record adds up over the whole run, so the third load, with index 2, waits for a
            // total of 3 answers.
            EXPECT_TRUE(RunUntil([&probe, load] { return probe->record.Answers() == load + 1; }));
            filled.push_back(probe->record.loaded > before);
        }
        return filled;
    }
};

TEST_F(AdNetworkSeedTest, TheSameSeedGivesTheSameOutcomesAndAnotherSeedOthers) {
    for (const AdNetwork network : services::kAdNetworks) {
        SCOPED_TRACE(std::string(services::AdNetworkName(network)));
        const std::vector<bool> first = Outcomes(3, network, 24);
        EXPECT_EQ(Outcomes(3, network, 24), first);
        EXPECT_NE(Outcomes(4, network, 24), first);
        // About 12 of the 24 loads should fill. Asking for at least 5 of each outcome rules out a
        // network that always answers the same, which the equality check above would let through.
        EXPECT_GT(std::count(first.begin(), first.end(), true), 4);
        EXPECT_GT(std::count(first.begin(), first.end(), false), 4);
    }
}

TEST_F(AdNetworkSeedTest, OneNetworksTrafficLeavesAnothersOutcomesAsTheyWere) {
    // Network A is left out because the extra traffic runs on A itself.
    for (const AdNetwork network : {AdNetwork::F, AdNetwork::U}) {
        SCOPED_TRACE(std::string(services::AdNetworkName(network)));
        EXPECT_EQ(Outcomes(9, network, 16, true), Outcomes(9, network, 16, false));
    }
}

}  // namespace
