/*
 * Sends vibration requests through the bridge and checks three effects of each one: the call the
 * device's vibrator records, the shake of the main camera, and the error line in the log. The
 * fixture builds the camera before each test body runs, and the table of cases covers both
 * accepted and refused requests. An accepted request must leave all three effects in agreement,
 * and a refused one must leave nothing but its error. The last test runs on a scene where the
 * fixture has built no camera.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/CameraShake.h"
#include "platform/engine/Log.h"
#include "platform/services/DeviceBridge.h"
#include "platform/services/VibratorBridge.h"
#include "support/CaseName.h"
#include "support/EngineFixture.h"

namespace {

using services::Vibration;
using services::VibratorBridge;
using ::testing::ElementsAre;

// One request and its expected outcome. `repeat` is an index into `pattern`, or -1 for no repeat.
// `error` is a part of the log line and is read for refused requests only.
struct VibrationCase : testsupport::NamedCase {
    std::vector<int64_t> pattern;
    int repeat;
    bool accepted;
    std::string error;
};

// On an engine whose main camera can shake, as the game's scene has it.
class VibratorBridgeTest : public testsupport::EngineTest {
protected:
    VibratorBridgeTest() {
        engine::SceneObject& camera = scene().CreateObject("Main Camera");
        camera.SetTag(std::string(engine::Camera::kMainCameraTag));
        camera.AddComponent<engine::Camera>();
        shake = &camera.AddComponent<engine::CameraShake>();
    }

    // Not owned: it points at the component held by the camera object in the engine's scene.
    engine::CameraShake* shake = nullptr;
};

class VibrationRequestTest : public VibratorBridgeTest,
                             public ::testing::WithParamInterface<VibrationCase> {};

TEST_P(VibrationRequestTest, PlaysAndShakesTheCameraForValidRequestsAndRefusesOthers) {
    const VibrationCase& c = GetParam();
    VibratorBridge::GetInstance("VibratorManager").SetVibrator(c.pattern, c.repeat);
    // Exactly one lookup under this name is allowed, for refused requests too, because the lookup
    // comes before the request is judged.
    EXPECT_THAT(services::DeviceBridge::Instance().Vibrator().Lookups().Entries(),
                ElementsAre("VibratorManager"));
    EXPECT_EQ(shake->Shaking(), c.accepted);
    if (c.accepted) {
        EXPECT_THAT(services::DeviceBridge::Instance().Vibrator().Calls().Entries(),
                    ElementsAre(Vibration{"VibratorManager", c.pattern, c.repeat}));
        EXPECT_TRUE(log->Lines().empty());
    } else {
        // A refused request must stop before the device: no call is recorded, and the check above
        // has already seen the camera at rest.
        EXPECT_TRUE(services::DeviceBridge::Instance().Vibrator().Calls().Empty());
        EXPECT_TRUE(log->Contains(c.error));
    }
}

// The bounds on both sides of the repeat index are tried. With two entries the last index is 1, so
// 2 is refused, and -2 lies one below the -1 that means no repeat. Entries are counted from zero,
// so the -30 in {15, -30} is reported as entry 1.
INSTANTIATE_TEST_SUITE_P(
    Requests, VibrationRequestTest,
    ::testing::Values(
        VibrationCase{"Once", {15, 30}, -1, true, ""}, VibrationCase{"Repeating", {0, 100, 50}, 1, true, ""},
        VibrationCase{
            "RepeatPastTheEnd", {15, 30}, 2, false, "repeat index 2 is outside the pattern of 2 entries"},
        VibrationCase{
            "RepeatBelowNone", {15, 30}, -2, false, "repeat index -2 is outside the pattern of 2 entries"},
        VibrationCase{"NegativeLength", {15, -30}, -1, false, "pattern entry 1 is -30 ms"}),
    testsupport::CaseName{});

TEST_F(VibratorBridgeTest, StandardVibrationIsOneBuzzOwnedByNobody) {
    VibratorBridge::GetInstance("VibratorManager").SetVibrator(std::vector<int64_t>{15, 30}, -1);
    services::DeviceBridge::Instance().Vibrator().Vibrate();
    const auto& calls = services::DeviceBridge::Instance().Vibrator().Calls().Entries();
    ASSERT_EQ(calls.size(), 2u);
    // Entry 0 is the call from SetVibrator above, so the standard buzz is entry 1. It is recorded
    // as a pattern like the others, with a first entry of 0 ms, no repeat and an empty owner.
    EXPECT_EQ(calls[1], (Vibration{"", {0, VibratorBridge::kStandardVibrationMs}, -1}));
    EXPECT_TRUE(shake->Shaking());
}

TEST_F(VibratorBridgeTest, TheShakeEndsSoonAfterTheVibration) {
    VibratorBridge::GetInstance("VibratorManager").SetVibrator(std::vector<int64_t>{15, 30}, -1);
    // The wait is measured by the minimum shake and not by the pattern, whose entries add up to
    // just 45 ms. Two more frames leave room for an end that is noticed on a frame boundary.
    Seconds(VibratorBridge::kMinShakeSeconds + 2 * kFrame);
    EXPECT_FALSE(shake->Shaking());
}

using VibratorBridgeWithoutCameraTest = testsupport::EngineTest;

// Built on the plain engine fixture, so no camera is added. The request must still reach the
// device when there is nothing to shake.
TEST_F(VibratorBridgeWithoutCameraTest, RecordsWithNoCameraToShake) {
    VibratorBridge::GetInstance("Owner").SetVibrator(std::vector<int64_t>{15, 30}, -1);
    EXPECT_EQ(services::DeviceBridge::Instance().Vibrator().Calls().Total(), 1u);
}

}  // namespace
