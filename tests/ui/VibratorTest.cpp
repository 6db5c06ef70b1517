/*
 * Checks which vibration requests reach the device bridge and which are held back by the player's
 * switch or by the cool-down. Calls go in through the static Vibrator functions or straight to the
 * manager, and the bridge's record of lookups and calls shows what came out. The manager's
 * isVibrator flag is true when a light impact may run and false while it cools down.
 */
#include "platform/services/DeviceBridge.h"
#include "ui/Vibrator.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/Game.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/services/VibratorBridge.h"
#include "profile/User.h"
#include "support/CaseName.h"
#include "support/EngineFixture.h"
#include "ui/VibratorManager.h"

namespace {

using KaloGame::Vibrator;
using KaloGame::VibratorManager;
using services::Vibration;
using ::testing::Each;
using ::testing::ElementsAre;

// A scene with the vibration driver and the profile's switch as stored.
class VibratorTest : public testsupport::EngineTest {
protected:
    // The switch must be stored before Init, so that the profile picks up this test's value. Tests
    // call Start themselves because they differ in that value.
    void Start(bool switchOn = true) {
        engine->GetPreferences().SetInt("mIsVibratorEnable", switchOn ? 1 : 0);
        KaloGame::Game::User().Init();
        manager = &scene().CreateObject("VibratorManager").AddComponent<VibratorManager>();
    }

    const services::VibratorBridge& device() const { return services::DeviceBridge::Instance().Vibrator(); }

    VibratorManager* manager = nullptr;
};

TEST_F(VibratorTest, ALightImpactSendsFifteenThirtyOnceThroughABridgeLookedUpByTheManagersName) {
    Start();
    Vibrator::ImpactLight();
    EXPECT_THAT(device().Lookups().Entries(), ElementsAre("VibratorManager"));
    EXPECT_THAT(device().Calls().Entries(), ElementsAre(Vibration{"VibratorManager", {15, 30}, -1}));
    EXPECT_FALSE(manager->isVibrator) << "cooling down";
}

// The cool-down lies between the two gaps: after 0.1 seconds the second impact is skipped and the
// total is 1, after 0.2 it goes through and the total is 2.
struct CoolDownCase : testsupport::NamedCase {
    double gapSeconds;
    uint64_t vibrations;
};

class VibratorCoolDownTest : public VibratorTest, public ::testing::WithParamInterface<CoolDownCase> {};

TEST_P(VibratorCoolDownTest, LightImpactsCloserThanTheCoolDownVibrateOnce) {
    Start();
    Frames(1);
    Vibrator::ImpactLight();
    Seconds(GetParam().gapSeconds);
    Vibrator::ImpactLight();
    EXPECT_EQ(device().Calls().Total(), GetParam().vibrations);
    EXPECT_EQ(device().Lookups().Total(), GetParam().vibrations) << "a skipped one never reaches the bridge";
    // Each also matches an empty list, so it is the totals above that prove anything vibrated.
    EXPECT_THAT(device().Calls().Entries(), Each(Vibration{"VibratorManager", {15, 30}, -1}));
}

INSTANTIATE_TEST_SUITE_P(Gaps, VibratorCoolDownTest,
                         ::testing::Values(CoolDownCase{"TenthOfASecond", 0.1, 1},
                                           CoolDownCase{"FifthOfASecond", 0.2, 2}),
                         testsupport::CaseName{});

TEST_F(VibratorTest, WithTheSwitchOffNothingReachesTheDevice) {
    Start(false);
    Vibrator::ImpactLight();
    Vibrator::Vibrate();
    EXPECT_TRUE(device().Lookups().Empty());
    EXPECT_TRUE(device().Calls().Empty());
    // An impact stopped by the switch does not start the cool-down.
    EXPECT_TRUE(manager->isVibrator);
}

TEST_F(VibratorTest, TheOtherStrengthsNeverVibrateWhateverTheSwitch) {
    // The switch is on, so it cannot be the reason why nothing reaches the device.
    Start(true);
    Vibrator::VibratorLight();
    Vibrator::VibratorMedium();
    Vibrator::VibratorHeavy();
    Vibrator::VibrateDefault();
    manager->PlayNormalShake();
    EXPECT_TRUE(device().Calls().Empty());
    EXPECT_TRUE(manager->isVibrator);
}

TEST_F(VibratorTest, VibrateIsThePlatformsSingleBuzz) {
    Start();
    Vibrator::Vibrate();
    // Unlike a light impact, this call carries no object name.
    EXPECT_THAT(device().Calls().Entries(),
                ElementsAre(Vibration{"", {0, services::VibratorBridge::kStandardVibrationMs}, -1}));
    EXPECT_TRUE(manager->isVibrator) << "no cool-down for it";
}

TEST_F(VibratorTest, ShowLightShakeWaitsForTheCoolDownPlayLightShakeDoesNot) {
    Start();
    Frames(1);
    manager->ShowLightShake();
    manager->ShowLightShake();
    EXPECT_EQ(device().Calls().Total(), 1u);
    // The cool-down from the first ShowLightShake is still running, yet this call gets through and
    // raises the total from 1 to 2.
    manager->PlayLightShake();
    EXPECT_EQ(device().Calls().Total(), 2u);
    // The extra 0.02 seconds puts the check just past the end of the cool-down.
    Seconds(VibratorManager::kDefaultTimeDelay + 0.02);
    EXPECT_TRUE(manager->isVibrator);
    manager->ShowLightShake();
    EXPECT_EQ(device().Calls().Total(), 3u);
}

}  // namespace
