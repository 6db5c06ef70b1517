/*
 * Checks how locale names are split, which source decides the reported locale and region, and how
 * toasts and recent records are kept. The bridge is a process-wide instance, so the tests set a
 * fixed locale or a country override on it and read the effect back through DefaultLocale and
 * SystemRegion. Replacing the engine brings back a locale after a fixed absent one. The record
 * list is tested alone, without an engine.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/services/DeviceBridge.h"
#include "support/CaseName.h"
#include "support/EngineFixture.h"
#include "support/ScopedEnvironment.h"

namespace {

using engine::LogLevel;
using services::Locale;
using services::Toast;
using services::ToastLength;
using ::testing::ElementsAre;

struct LocaleNameCase : testsupport::NamedCase {
    std::string text;
    Locale expected;
};

class LocaleNameTest : public ::testing::TestWithParam<LocaleNameCase> {};

TEST_P(LocaleNameTest, SplitsLanguageAndCountry) {
    EXPECT_EQ(services::ParseLocaleName(GetParam().text), GetParam().expected) << GetParam().text;
}

// The encoding after the dot and the modifier after the @ are dropped, so "en_US.UTF-8" gives en
// and US. "C" and "POSIX" name no language and give the same empty Locale as an empty text.
INSTANTIATE_TEST_SUITE_P(Names, LocaleNameTest,
                         ::testing::Values(LocaleNameCase{"WithEncoding", "en_US.UTF-8", {"en", "US"}},
                                           LocaleNameCase{"WithModifier", "pt_BR@euro", {"pt", "BR"}},
                                           LocaleNameCase{"LanguageOnly", "de", {"de", ""}},
                                           LocaleNameCase{"C", "C.UTF-8", {}},
                                           LocaleNameCase{"Posix", "POSIX", {}},
                                           LocaleNameCase{"Empty", "", {}}),
                         testsupport::CaseName{});

class DeviceBridgeTest : public testsupport::EngineTest {
protected:
};

// The screen's region becomes the country. The language is only required to be present, with no
// particular one expected.
TEST_F(DeviceBridgeTest, CountryFollowsTheDeviceProfileOfTheRunningEngine) {
    engine->GetScreen().SetRegion("IN");
    const std::optional<Locale> locale = services::DeviceBridge::Instance().DefaultLocale();
    ASSERT_TRUE(locale.has_value());
    EXPECT_EQ(locale->country, "IN");
    EXPECT_FALSE(locale->language.empty());
}

TEST_F(DeviceBridgeTest, FixedLocaleWinsAndMayBeAbsentUntilANewEngine) {
    services::DeviceBridge::Instance().SetDefaultLocale(Locale{"fr", "CA"});
    EXPECT_EQ(services::DeviceBridge::Instance().DefaultLocale(), (Locale{"fr", "CA"}));
    // Here nullopt is itself a fixed answer, "no locale", and not a return to the detected one;
    // that comes back with the next engine.
    services::DeviceBridge::Instance().SetDefaultLocale(std::nullopt);
    EXPECT_FALSE(services::DeviceBridge::Instance().DefaultLocale().has_value());
    // The old engine must be gone first: a plain assignment would build the new one while the old
    // one still exists.
    engine.reset();
    engine = std::make_unique<engine::Engine>(Settings());
    EXPECT_TRUE(services::DeviceBridge::Instance().DefaultLocale().has_value());
}

TEST_F(DeviceBridgeTest, CountryOverrideWinsOverTheSystemRegionAndEveryLocaleUntilCleared) {
    // LC_ALL takes precedence over the other locale variables, so the result doesn't depend on the
    // settings of the machine running the test.
    const testsupport::ScopedEnvironment all("LC_ALL", "it_IT.UTF-8");
    engine->GetScreen().SetRegion("IN");
    EXPECT_EQ(services::DeviceBridge::Instance().SystemRegion(), "IT")
        << "the desktop's region is the system locale's";

    services::DeviceBridge::Instance().SetCountryOverride("DE");
    EXPECT_EQ(services::DeviceBridge::Instance().SystemRegion(), "DE");
    // The override replaces the country alone: "it" still comes from the system locale, and below
    // "fr" from the fixed one.
    EXPECT_EQ(services::DeviceBridge::Instance().DefaultLocale(), (Locale{"it", "DE"}));
    services::DeviceBridge::Instance().SetDefaultLocale(Locale{"fr", "CA"});
    EXPECT_EQ(services::DeviceBridge::Instance().DefaultLocale(), (Locale{"fr", "DE"}));
    services::DeviceBridge::Instance().SetDefaultLocale(std::nullopt);
    EXPECT_FALSE(services::DeviceBridge::Instance().DefaultLocale().has_value())
        << "no locale stays no locale";

    // Clearing the override uncovers what lay beneath it: IT from the system, and the country of
    // the fixed locale as it was set.
    services::DeviceBridge::Instance().SetCountryOverride(std::nullopt);
    services::DeviceBridge::Instance().SetDefaultLocale(Locale{"fr", "CA"});
    EXPECT_EQ(services::DeviceBridge::Instance().SystemRegion(), "IT");
    EXPECT_EQ(services::DeviceBridge::Instance().DefaultLocale(), (Locale{"fr", "CA"}));
}

TEST_F(DeviceBridgeTest, ToastIsLoggedAndRecorded) {
    services::DeviceBridge::Instance().Toasts().Show("[ads]banner loaded", ToastLength::Short);
    EXPECT_THAT(services::DeviceBridge::Instance().Toasts().Shown().Entries(),
                ElementsAre(Toast{"[ads]banner loaded", ToastLength::Short}));
    ASSERT_EQ(log->Lines().size(), 1u);
    EXPECT_EQ(log->Lines()[0].text, "toast: [ads]banner loaded");
    EXPECT_EQ(log->Lines()[0].level, LogLevel::Info);
}

TEST(RecentRecordsTest, KeepsTheLatestEntriesAndTheTotalCount) {
    services::RecentRecords<int> records;
    // Adds 0 to kCapacity + 2. The three oldest, 0 to 2, are pushed out, so 3 is at the front
    // while the total still counts them.
    const int added = static_cast<int>(services::RecentRecords<int>::kCapacity) + 3;
    for (int i = 0; i < added; ++i) {
        records.Add(i);
    }
    EXPECT_EQ(records.Total(), static_cast<uint64_t>(added));
    EXPECT_EQ(records.Entries().size(), services::RecentRecords<int>::kCapacity);
    EXPECT_EQ(records.Entries().front(), 3);
    EXPECT_EQ(records.Last(), added - 1);
}

}  // namespace
