/*
 * Checks the magnet beside the hole: how hard it pulls each kind of body, how long a fever widens
 * it, and which bodies it knows. Pull is measured as the velocity change over one step on a
 * weightless box placed inside the magnet's volume. Fever tests start a fever, advance the clock
 * to just before and just after each change, and look at the scale and the particle effects. The
 * body table is filled by a reset, so a box spawned later stays unknown until the magnet's Init
 * runs again.
 */
#include <gtest/gtest.h>

#include "gameplay/HoleFixture.h"
#include "gameplay/Magnite.h"
#include "platform/engine/ParticleEffect.h"

namespace {

using engine::SceneObject;
using engine::Vector3;
using gameplaytest::HoleTest;
using KaloGame::Magnite;

class MagnetTest : public HoleTest {
protected:
    // Seconds in one physics step, so an acceleration a should add a * kStep of velocity per step.
    static constexpr float kStep = 0.02f;
    // Inside the magnet's disc, clear of the mouth, with nothing under it to touch.
    static constexpr Vector3 kBeside{kHole.x + 1.3f, kHole.y + 0.3f, kHole.z};

    // The velocity one physics step of the pull adds, once the box sits in the volume.
    Vector3 PullPerStep(engine::RigidBody& body) {
        // The first frames let the new box enter the volume; only the frame after them is
        // measured, when the pull acts for a whole step.
        Frames(2);
        const Vector3 before = body.Velocity();
        Frames(1);
        return body.Velocity() - before;
    }
    // The pull aims at a point kTargetDrop below the hole's origin, so a box beside the mouth is
    // drawn down as well as inwards.
    static Vector3 TowardsTarget(Vector3 from) {
        return (Vector3{kHole.x, kHole.y - Magnite::kTargetDrop, kHole.z} - from).Normalized();
    }

    engine::ParticleEffect& FeverEffect() {
        return *magnet().Particle->GetComponent<engine::ParticleEffect>();
    }
};

TEST_F(MagnetTest, CubesAreAcceleratedWhateverTheirMassAndBombsPushedByAForce) {
    struct Case {
        const char* tag;
        float mass;
        bool fever;
        float acceleration;
    };
    // An acceleration ignores mass, so cubes of mass 1 and 4 expect the same value, whereas a
    // bomb's force is divided by its mass. Fever strengthens the pull on cubes only, and other
    // tags feel nothing.
    const Case cases[] = {{"Cube", 1.0f, false, Magnite::kCubeAcceleration},
                          {"Cube", 4.0f, false, Magnite::kCubeAcceleration},
                          {"Cube", 4.0f, true, Magnite::kFeverCubeAcceleration},
                          {"Bomb", 1.0f, false, Magnite::kBombForce},
                          {"Bomb", 4.0f, false, Magnite::kBombForce / 4.0f},
                          {"Bomb", 4.0f, true, Magnite::kBombForce / 4.0f},
                          {"", 1.0f, false, 0.0f},
                          {"Untouchable", 1.0f, true, 0.0f}};
    for (const Case& c : cases) {
        const std::string name = std::string(c.tag) + " of mass " + std::to_string(c.mass);
        magnet().SetRangeActive(c.fever);
        // Gravity is off so that the pull alone changes the velocity.
        engine::RigidBody& body = SpawnBox(name, c.tag, kBeside, KaloGame::StageLayout::kRestingLayer,
                                           {.mass = c.mass, .useGravity = false});
        const Vector3 pull = PullPerStep(body);
        const Vector3 expected = TowardsTarget(body.GetTransform().Position()) * (c.acceleration * kStep);
        // The direction is taken from where the box is after the step, slightly off from where the
        // pull was applied, hence a tolerance of 2% of the expected size. The constant 1e-4 keeps
        // a margin for the cases that expect zero.
        EXPECT_NEAR(pull.x, expected.x, 0.02f * c.acceleration * kStep + 1e-4f) << name;
        EXPECT_NEAR(pull.y, expected.y, 0.02f * c.acceleration * kStep + 1e-4f) << name;
        // The box shares the hole's z, so the expected pull has no z part.
        EXPECT_NEAR(pull.z, expected.z, 1e-4f) << name;
        // The next case spawns at the same spot and would collide with this box.
        scene().Destroy(body.Object());
        Frames(1);
    }
}

TEST_F(MagnetTest, FeverWidensTheMagnetThenFadesAt2point7AndEndsAt4point2Seconds) {
    const Vector3 normal = magnet().RangeNormal();
    EXPECT_FALSE(magnet().Particle->ActiveSelf());
    magnet().SetRangeActive(true);
    EXPECT_EQ(magnet().GetTransform().LocalScale(), Magnite::kFeverScale);
    EXPECT_TRUE(magnet().Particle->ActiveSelf());
    EXPECT_TRUE(FeverEffect().Settings().looping);

    // The probes stand 0.1 s either side of each change: going by the times in the test's name, at
    // 2.6, 2.8, 4.1 and 4.3 seconds.
    Seconds(Magnite::kFeverLoopSeconds - 0.1);
    EXPECT_TRUE(FeverEffect().Settings().looping);
    Seconds(0.2);
    EXPECT_FALSE(FeverEffect().Settings().looping);
    EXPECT_FALSE(
        magnet().Particle->Children().front()->GetComponent<engine::ParticleEffect>()->Settings().looping);
    // The fade only stops the effects from looping; the wide range lasts until the fever ends.
    EXPECT_TRUE(magnet().RangeActive());
    EXPECT_EQ(magnet().GetTransform().LocalScale(), Magnite::kFeverScale);

    Seconds(Magnite::kFeverFadeSeconds - 0.2);
    EXPECT_TRUE(magnet().RangeActive());
    Seconds(0.2);
    EXPECT_FALSE(magnet().RangeActive());
    EXPECT_EQ(magnet().GetTransform().LocalScale(), normal);
    EXPECT_FALSE(magnet().Particle->ActiveSelf());
}

TEST_F(MagnetTest, EveryFeverLoopsItsEffectsUntilItsOwnFade) {
    engine::ParticleEffect& sparks =
        *magnet().Particle->Children().front()->GetComponent<engine::ParticleEffect>();
    // The fade switches looping off on the effect and its child, so a second fever passes only if
    // starting it switches both back on.
    for (int fever = 1; fever <= 2; ++fever) {
        magnet().SetRangeActive(true);
        Seconds(Magnite::kFeverLoopSeconds - 0.1);
        for (const engine::ParticleEffect* effect : {&FeverEffect(), &sparks}) {
            EXPECT_TRUE(effect->Settings().looping) << "fever " << fever << ", " << effect->Object().Name();
            EXPECT_TRUE(effect->IsEmitting()) << "fever " << fever << ", " << effect->Object().Name();
        }
        // Ends 0.1 s after the fever does, so the next round starts from a resting magnet.
        Seconds(Magnite::kFeverFadeSeconds + 0.2);
        ASSERT_FALSE(magnet().RangeActive());
    }
}

TEST_F(MagnetTest, AFeverEndsWithTheStageResetAndAFreshOneLastsItsFullTime) {
    const Vector3 normal = magnet().RangeNormal();
    magnet().SetRangeActive(true);
    Seconds(1.0);
    flow->Play();
    // The next level starts with the magnet as it always is, whatever the last one's streak.
    EXPECT_FALSE(magnet().RangeActive());
    EXPECT_EQ(magnet().GetTransform().LocalScale(), normal);
    EXPECT_FALSE(magnet().Particle->ActiveSelf());

    // The ended fever's routines are gone with it: they do not cut a new fever short.
    magnet().SetRangeActive(true);
    // Routines left from the first fever, already 1.0 s old, would end this one about a second
    // early. The probes at 0.2 s before and after the full time rule that out.
    Seconds(Magnite::kFeverLoopSeconds + Magnite::kFeverFadeSeconds - 0.2);
    EXPECT_TRUE(magnet().RangeActive());
    Seconds(0.4);
    EXPECT_FALSE(magnet().RangeActive());
}

TEST_F(MagnetTest, TheTableHoldsTheBodiesPresentAtTheLastReset) {
    Frames(1);
    SceneObject* levelCube = nullptr;
    // Takes a cube that came with the level, and so was there when the stage was reset.
    for (const auto& child : flow->GetStage()->Object().Children()) {
        if (child->CompareTag("Cube")) {
            levelCube = child.get();
            break;
        }
    }
    ASSERT_NE(levelCube, nullptr);
    EXPECT_EQ(Magnite::RegisteredBody(*levelCube), levelCube->GetComponent<engine::RigidBody>());
    // Spawned after the reset, so the lookup gives null until Init rebuilds the table.
    engine::RigidBody& late = SpawnBox("Late", "Cube", kBeside);
    EXPECT_EQ(Magnite::RegisteredBody(late.Object()), nullptr);
    magnet().Init();
    EXPECT_EQ(Magnite::RegisteredBody(late.Object()), &late);
}

TEST_F(MagnetTest, ATaggedObjectWithoutABodyIsNamedInTheLogAndNotPulled) {
    SceneObject& ghost = scene().CreateObject("Ghost");
    ghost.SetTag("Cube");
    ghost.GetTransform().SetPosition(kBeside);
    // A collider alone is enough for the magnet to notice the object, which is how it reaches the
    // check for a body.
    ghost.AddComponent<engine::BoxCollider>();
    Frames(2);
    EXPECT_TRUE(log->Contains("Magnite: Ghost is tagged Cube but has no rigid body to pull"));
}

}  // namespace
