/*
 * Checks how the wrapper's static tuning properties turn the text values of the remote
 * configuration into integers, booleans and strings. A table pairs each property with its key, its
 * default and a differing value, and the tests walk it before and after the configuration is
 * delivered. A second, parameterised set feeds in values that don't parse or that a property
 * treats in its own way. The order in the tests matters: Wake supplies the tuning, but reads give
 * defaults until DeliverTuning has run.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "analytics/AnalyticsTest.h"
#include "analytics/AnalyticsWrapper.h"
#include "support/CaseName.h"

namespace {

using KaloGame::AnalyticsWrapper;

// A tuning property as an integer (booleans as 1 and 0), with its key and default.
struct TuningProperty {
    // Used in failure messages, to tell which row of the loop failed.
    const char* name;
    const char* key;
    // Runs the property afresh on each call, so the same row can be read before and after the
    // delivery.
    std::function<int()> read;
    int defaultValue;
    // A value for the key that differs from the default, and what the property makes of it.
    const char* other;
    int otherResult;
};

// In each row the default and the other result must differ, or the tests couldn't tell a delivered
// value from a fallback. ShowAd is the one boolean here that defaults to on, so its other value is
// "0".
const TuningProperty kProperties[] = {
    {"InterstitialOrderRuler", "in_order", [] { return AnalyticsWrapper::InterstitialOrderRuler(); }, 0, "4",
     4},
    {"ShowAd", "show_ad", [] { return static_cast<int>(AnalyticsWrapper::ShowAd()); }, 1, "0", 0},
    {"InterstitialRuler", "in_ruler", [] { return AnalyticsWrapper::InterstitialRuler(); }, 0, "1", 1},
    {"InterstitialStartLevel", "in_startlv", [] { return AnalyticsWrapper::InterstitialStartLevel(); }, 3,
     "6", 6},
    {"InterstitialInterval", "in_interval", [] { return AnalyticsWrapper::InterstitialInterval(); }, 25, "40",
     40},
    {"InterstitialLevel", "in_played", [] { return AnalyticsWrapper::InterstitialLevel(); }, 1, "2", 2},
    {"ParkingPopStartLevel", "parking_lv", [] { return AnalyticsWrapper::ParkingPopStartLevel(); }, 1, "7",
     7},
    {"DoubleRewardStartLevel", "d_rw_lv", [] { return AnalyticsWrapper::DoubleRewardStartLevel(); }, 1, "8",
     8},
    {"IsShowUIBanner", "banner", [] { return static_cast<int>(AnalyticsWrapper::IsShowUIBanner()); }, 0, "1",
     1},
    {"ChildDirected", "child_directed", [] { return static_cast<int>(AnalyticsWrapper::ChildDirected()); }, 0,
     "1", 1},
};

// Builds one JSON object from the table, starting {"in_order": "4","show_ad": "0". A comma is put
// in once the text is longer than the opening brace, that is from the second row on. Nothing is
// escaped, so keys and values must contain no quotes or backslashes.
std::string EveryKeyAtItsOtherValue() {
    std::string json = "{";
    for (const TuningProperty& p : kProperties) {
        json += std::string(json.size() > 1 ? "," : "") + "\"" + p.key + "\": \"" + p.other + "\"";
    }
    return json + "}";
}

class RemoteTuningTest : public analyticstest::AnalyticsTest {};

// The first loop reads each property while it still gives its default. If a property kept that
// first answer, the second loop would fail on it.
TEST_F(RemoteTuningTest, DefaultsApplyUntilTheConfigurationIsReadyAndNothingIsCached) {
    Wake(EveryKeyAtItsOtherValue());
    for (const TuningProperty& p : kProperties) {
        EXPECT_EQ(p.read(), p.defaultValue) << p.name << " before the configuration is ready";
    }
    DeliverTuning();
    for (const TuningProperty& p : kProperties) {
        EXPECT_EQ(p.read(), p.otherResult) << p.name << " once it is ready";
    }
}

TEST_F(RemoteTuningTest, DefaultsApplyForKeysTheConfigurationLacks) {
    // Here the configuration is ready but empty, so the defaults come from the missing keys and
    // not from the wait.
    Wake("{}");
    DeliverTuning();
    for (const TuningProperty& p : kProperties) {
        EXPECT_EQ(p.read(), p.defaultValue) << p.name;
    }
}

// The name comes from the base, which is why the rows below put it in braces of its own.
struct OddValue : testsupport::NamedCase {
    const char* key;
    const char* value;
    std::function<int()> read;
    int expected;
};

class RemoteTuningOddValueTest : public RemoteTuningTest, public ::testing::WithParamInterface<OddValue> {};

TEST_P(RemoteTuningOddValueTest, ReadsAsThePropertyRuleSays) {
    // The value goes in between quotes, so 5x and 4.5 both arrive as JSON strings and turning them
    // into numbers is left to the wrapper.
    Wake(std::string("{\"") + GetParam().key + "\": \"" + GetParam().value + "\"}");
    DeliverTuning();
    EXPECT_EQ(GetParam().read(), GetParam().expected);
}

const auto kShowAd = [] { return static_cast<int>(AnalyticsWrapper::ShowAd()); };
const auto kBanner = [] { return static_cast<int>(AnalyticsWrapper::IsShowUIBanner()); };
const auto kRuler = [] { return AnalyticsWrapper::InterstitialRuler(); };
const auto kStartLevel = [] { return AnalyticsWrapper::InterstitialStartLevel(); };

// The whole text has to be an integer: "5x" gives the default 3, not 5, and "4.5" gives 3, not 4.
// 99999999999 is beyond the 2147483647 a 32-bit int can hold, so it falls back as well. The
// booleans follow different rules: a 7 leaves ads on, while a 2 doesn't switch the banner on.
INSTANTIATE_TEST_SUITE_P(
    Values, RemoteTuningOddValueTest,
    ::testing::Values(OddValue{{"RulerTwoSelectsLevelPacing"}, "in_ruler", "2", kRuler, 2},
                      OddValue{{"BannerTwoKeepsTheBackdropOff"}, "banner", "2", kBanner, 0},
                      OddValue{{"ShowAdNotANumberKeepsAdsOn"}, "show_ad", "abc", kShowAd, 1},
                      OddValue{{"ShowAdZeroSwitchesAdsOff"}, "show_ad", "0", kShowAd, 0},
                      OddValue{{"ShowAdAnyOtherNumberKeepsAdsOn"}, "show_ad", "7", kShowAd, 1},
                      OddValue{{"TrailingTextIsNotANumber"}, "in_startlv", "5x", kStartLevel, 3},
                      OddValue{{"AFractionIsNotAnInteger"}, "in_startlv", "4.5", kStartLevel, 3},
                      OddValue{{"EmptyIsNotANumber"}, "in_startlv", "", kStartLevel, 3},
                      OddValue{{"OutOfRangeIsNotAnInteger"}, "in_startlv", "99999999999", kStartLevel, 3},
                      OddValue{{"NegativeNumbersRead"}, "in_startlv", "-4", kStartLevel, -4}),
    testsupport::CaseName{});

TEST_F(RemoteTuningTest, GetRemoteIntAndStringGiveTheFallbackUntilReady) {
    Wake(R"({"custom_int": "12", "custom_text": "hello"})");
    EXPECT_EQ(AnalyticsWrapper::GetRemoteInt("custom_int", 5), 5);
    EXPECT_EQ(AnalyticsWrapper::GetRemoteString("custom_text", "fallback"), "fallback");
    DeliverTuning();
    EXPECT_EQ(AnalyticsWrapper::GetRemoteInt("custom_int", 5), 12);
    EXPECT_EQ(AnalyticsWrapper::GetRemoteString("custom_text", "fallback"), "hello");
    // Once the configuration is ready, a key it lacks still gives the caller's fallback.
    EXPECT_EQ(AnalyticsWrapper::GetRemoteInt("missing", 5), 5);
    EXPECT_EQ(AnalyticsWrapper::GetRemoteString("missing", "fallback"), "fallback");
}

}  // namespace
