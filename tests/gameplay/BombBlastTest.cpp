/*
 * Follows a swallowed bomb through what it sets off: an explosion over the hole, its sound, a
 * camera shake, a vibration that depends on the user's switch, and the delayed failure of the
 * level. SwallowBomb() goes through the physics, dropping a box into the counter and running until
 * the "GameFail" call is pending. The tests then read each effect where it lands: on the scene
 * object, the audio sources, the shake component or the device bridge.
 */
#include "gameplay/BombBlast.h"

#include <gtest/gtest.h>

#include "gameplay/HoleFixture.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Camera.h"
#include "platform/engine/CameraShake.h"
#include "platform/engine/ParticleEffect.h"
#include "platform/services/DeviceBridge.h"
#include "ui/AudioManager.h"

namespace {

using engine::SceneObject;
using engine::Vector3;
using gameplaytest::HoleTest;
using KaloGame::BombBlast;
using KaloGame::KaloGameState;
namespace layout = KaloGame::StageLayout;

// The hole in play with what a blast reaches: the main camera that shakes and the sound manager.
class BombBlastTest : public HoleTest {
protected:
    static constexpr Vector3 kCameraRest{0.1f, 15.3f, -13.7f};

    void SetUp() override {
        HoleTest::SetUp();
        SceneObject& camera = scene().CreateObject("Main Camera");
        camera.SetTag("MainCamera");
        camera.GetTransform().SetPosition(kCameraRest);
        camera.GetTransform().SetEulerAngles({50.0f, 0.0f, 0.0f});
        camera.AddComponent<engine::Camera>();
        shake = &camera.AddComponent<engine::CameraShake>();
        sounds = &scene().CreateObject("AudioManager").AddComponent<KaloGame::AudioManager>();
        Frames(1);
    }

    // A bomb dropped into the counter; returns once the flow has its failure pending.
    void SwallowBomb() {
        SpawnBox("Bomb", "Bomb", InCounter(), layout::kFallingLayer);
        // A failed ASSERT leaves only this helper and the calling test goes on, so a test must
        // check Blast() for null before using it.
        ASSERT_TRUE(RunUntil([&] { return flow->IsCallPending("GameFail"); }, 10));
    }

    SceneObject* Blast() { return scene().FindObject("ExplosionFx"); }

    int ExplosionSounds() {
        int playing = 0;
        for (const auto& source : sounds->audioSourceList) {
            // A source may have no clip, so the pointer is tested before its path is read; the
            // result adds 0 or 1 to the count.
            playing += source->IsPlaying() && source->Clip() && source->Clip()->path == "AudioClip/Explosion";
        }
        return playing;
    }

    const services::RecentRecords<services::Vibration>& Vibrations() {
        return services::DeviceBridge::Instance().Vibrator().Calls();
    }

    engine::CameraShake* shake = nullptr;
    KaloGame::AudioManager* sounds = nullptr;
};

TEST_F(BombBlastTest, ASwallowedBombBlowsUpOverTheHoleWithItsSoundAndJoltsTheCamera) {
    EXPECT_EQ(Blast(), nullptr);
    SwallowBomb();

    SceneObject* blast = Blast();
    ASSERT_NE(blast, nullptr);
    const Vector3 at = blast->GetTransform().Position();
    const Vector3 hole = flow->Hole->GetTransform().Position();
    EXPECT_NEAR(at.x, hole.x, 1e-4f);
    EXPECT_NEAR(at.z, hole.z, 1e-4f);
    // Only the height differs from the hole's position, by the effect's own offset.
    EXPECT_NEAR(at.y, hole.y + BombBlast::kFxOffset.y, 1e-4f);
    Frames(1);
    const auto* effect = blast->GetComponent<engine::ParticleEffect>();
    ASSERT_NE(effect, nullptr);
    EXPECT_FALSE(effect->Particles().empty()) << "the blast shows at once";
    EXPECT_EQ(ExplosionSounds(), 1);
    EXPECT_TRUE(shake->Shaking());
}

TEST_F(BombBlastTest, TheCameraIsBackExactlyWhereItStoodOnceTheShakeIsOver) {
    SwallowBomb();
    ASSERT_TRUE(shake->Shaking());
    // Half a second more than the shake lasts, so the check does not fall on its last frame.
    Seconds(BombBlast::kShakeSeconds + 0.5);
    EXPECT_FALSE(shake->Shaking());
    const Vector3 now = engine::Camera::Main()->GetTransform().Position();
    // Compared exactly and not within a tolerance: a small error left by each shake would add up
    // over many blasts. The rest position has no exact float values, so adding offsets and taking
    // them away again could leave such an error.
    EXPECT_EQ(now.x, kCameraRest.x);
    EXPECT_EQ(now.y, kCameraRest.y);
    EXPECT_EQ(now.z, kCameraRest.z);
}

TEST_F(BombBlastTest, TheDeviceVibratesOnceForTheBlastOnlyWhenTheSwitchIsOn) {
    for (const bool vibration : {true, false}) {
        SCOPED_TRACE(vibration ? "switch on" : "switch off");
        user().SetIsVibratorEnable(vibration);
        // The record keeps earlier calls, so it is emptied to make the total belong to this pass
        // alone.
        services::DeviceBridge::Instance().Vibrator().Clear();
        SwallowBomb();
        ASSERT_NE(Blast(), nullptr);
        EXPECT_EQ(Vibrations().Total(), vibration ? 1u : 0u);
        // With the switch off the record is empty and has no last call to read.
        if (vibration) {
            // The platform's single buzz, not the light tick of a score.
            EXPECT_EQ(Vibrations().Last().pattern,
                      (std::vector<int64_t>{0, services::VibratorBridge::kStandardVibrationMs}));
        }
        EXPECT_TRUE(shake->Shaking()) << "the jolt does not depend on the switch";
        // Play() loads the level again for the next pass, and the wait gives this blast and shake
        // time to end, so the next checks do not meet leftovers.
        flow->Play();
        Seconds(2.0);
    }
}

TEST_F(BombBlastTest, TheLevelStillFailsOneSecondAfterTheBombAndTheBlastClearsAway) {
    SwallowBomb();
    // The failure is due one second after the bomb: at 0.9 s play still goes on, and at 0.9 + 0.3
    // = 1.2 s the result is in.
    Seconds(0.9);
    EXPECT_EQ(flow->GameState, KaloGameState::Gaming);
    Seconds(0.3);
    EXPECT_EQ(flow->GameState, KaloGameState::Result);
    EXPECT_TRUE(flow->FailScreen->Object().ActiveSelf());
    Seconds(1.0);
    EXPECT_EQ(Blast(), nullptr) << "the blast removes itself";
}

}  // namespace
