/*
 * Steps particle effects through frames of fixed length and checks how many particles exist, where
 * they are and whether the effect still emits or plays. Settings describe a cycle of bursts and a
 * steady rate; emission ends with a one-shot's cycle, whereas playing lasts as long as particles
 * live. Further tests cover how Play, StopEmitting and Clear reach child effects, and what
 * activation, time scale and settings out of range do.
 */
#include <gtest/gtest.h>

#include "platform/engine/ParticleEffect.h"
#include "platform/engine/Transform.h"
#include "support/EngineFixture.h"

namespace {

using engine::Color;
using engine::Particle;
using engine::ParticleEffect;
using engine::ParticleSettings;
using engine::Vector3;

// Frames are 0.02 s; counts are read a few frames away from any burst, cycle end or lifetime end.
class ParticleEffectTest : public testsupport::EngineTest {
protected:
    // The default lifetime of 10 s is longer than the tests that use it run, so no particle
    // expires and counts show emission alone.
    static ParticleSettings Bursts(std::vector<engine::ParticleBurst> bursts, float lifetime = 10.0f) {
        ParticleSettings settings;
        settings.bursts = std::move(bursts);
        settings.startLifetime = lifetime;
        return settings;
    }

    ParticleEffect& Make(const char* name, ParticleSettings settings, engine::Transform* parent = nullptr) {
        return scene().CreateObject(name, parent).AddComponent<ParticleEffect>(std::move(settings));
    }

    // Counts living particles, not the number emitted so far.
    static size_t Count(const ParticleEffect& effect) { return effect.Particles().size(); }
};

TEST_F(ParticleEffectTest, BurstsEmitTheirCountsAtTheirTimeOffsets) {
    // The last two bursts are both due well before 0.42 s, giving 5 + 3 + 2 = 10.
    ParticleEffect& effect = Make("fx", Bursts({{0.0f, 5}, {0.3f, 3}, {0.31f, 2}}));
    Frames(1);
    EXPECT_EQ(Count(effect), 5u);
    Frames(10);  // 0.22 s
    EXPECT_EQ(Count(effect), 5u);
    Frames(10);  // 0.42 s
    EXPECT_EQ(Count(effect), 10u);
    Frames(50);  // past the 1 s cycle: a one-shot emits nothing more
    EXPECT_EQ(Count(effect), 10u);
    EXPECT_FALSE(effect.IsEmitting());
    EXPECT_TRUE(effect.IsPlaying());
}

TEST_F(ParticleEffectTest, LoopingEffectRepeatsItsBurstsEveryCycle) {
    ParticleSettings settings = Bursts({{0.0f, 4}});
    settings.looping = true;
    settings.duration = 0.2f;
    ParticleEffect& effect = Make("fx", settings);
    Frames(25);  // cycles began at 0, 0.2 and 0.4 s
    // Three cycles of four particles each; the fourth cycle would begin at 0.6 s, and 25 frames
    // end near 0.5 s.
    EXPECT_EQ(Count(effect), 12u);
    EXPECT_TRUE(effect.IsEmitting());
}

TEST_F(ParticleEffectTest, EmissionRateAddsParticlesPerSecondUntilTheCycleEnds) {
    ParticleSettings settings = Bursts({});
    settings.emissionRate = 50.0f;
    ParticleEffect& effect = Make("fx", settings);
    Frames(25);
    // 50 per second over 0.5 s is 25; the tolerance of one allows for where a frame boundary
    // falls.
    EXPECT_NEAR(static_cast<double>(Count(effect)), 25.0, 1.0);
    Frames(40);
    // 65 frames are 1.3 s, but emission stopped with the 1 s cycle, which leaves 50 and not 65.
    EXPECT_NEAR(static_cast<double>(Count(effect)), 50.0, 1.0);
}

TEST_F(ParticleEffectTest, MaxParticlesCapsEmission) {
    ParticleSettings settings = Bursts({{0.0f, 30}});
    settings.maxParticles = 12;
    ParticleEffect& effect = Make("fx", settings);
    Frames(2);
    // The burst of 30 is cut to the 12 that fit; it is not dropped as a whole.
    EXPECT_EQ(Count(effect), 12u);
}

TEST_F(ParticleEffectTest, ParticlesFlyFromWhereTheyWereEmittedInWorldSpace) {
    ParticleSettings settings = Bursts({{0.0f, 20}});
    settings.startSpeed = 3.0f;
    settings.startColor = Color(1, 0, 0, 1);
    settings.startSize = 0.25f;
    engine::Transform& parent = scene().CreateObject("parent").GetTransform();
    parent.SetPosition({5, 0, 0});
    ParticleEffect& effect = Make("fx", settings, &parent);
    // Placed before the first frame, because the burst at time 0 goes out in that frame from
    // wherever the effect then is.
    effect.GetTransform().SetLocalPosition({0, 2, 0});
    // The parent's (5, 0, 0) plus the local offset (0, 2, 0).
    const Vector3 origin{5, 2, 0};

    Frames(1);
    parent.SetPosition({-50, 0, 0});  // moving the emitter leaves emitted particles where they are
    Frames(10);
    ASSERT_EQ(Count(effect), 20u);
    for (const Particle& particle : effect.Particles()) {
        // Particles have age 0 at the end of the frame that emits them, so 11 frames give 10 steps
        // of 0.02 s.
        EXPECT_NEAR(particle.age, 0.2f, 1e-4f);
        EXPECT_NEAR(particle.velocity.Length(), 3.0f, 1e-4f);
        EXPECT_NEAR(Vector3::Distance(particle.position, origin), 3.0f * 0.2f, 1e-3f);
        EXPECT_EQ(particle.color, settings.startColor);
        EXPECT_EQ(particle.size, 0.25f);
    }
    // Random directions, not one shared one.
    EXPECT_NE(effect.Particles()[0].velocity, effect.Particles()[1].velocity);
}

TEST_F(ParticleEffectTest, IsPlayingLastsUntilTheLastParticleOutlivesItsLifetime) {
    // The lifetime of 0.3 s outlasts the 0.1 s cycle, which opens a span where the effect plays
    // without emitting.
    ParticleSettings settings = Bursts({{0.0f, 3}}, 0.3f);
    settings.duration = 0.1f;
    ParticleEffect& effect = Make("fx", settings);
    // Playing starts as soon as the component is enabled, before any frame has run.
    EXPECT_TRUE(effect.IsPlaying());
    Frames(10);  // 0.2 s: done emitting, particles alive
    EXPECT_FALSE(effect.IsEmitting());
    EXPECT_TRUE(effect.IsPlaying());
    Frames(10);  // 0.4 s
    EXPECT_EQ(Count(effect), 0u);
    EXPECT_FALSE(effect.IsPlaying());
}

TEST_F(ParticleEffectTest, ZeroTimeScaleFreezesTheSimulation) {
    ParticleEffect& effect = Make("fx", Bursts({{0.0f, 3}}, 0.3f));
    Frames(5);
    engine->Time().SetTimeScale(0.0f);
    // Two seconds of unscaled time, far more than the 0.3 s lifetime, would have removed the
    // particles had they aged.
    Frames(100);
    ASSERT_EQ(Count(effect), 3u);
    // Five frames, the first of which emitted: 4 * 0.02 s.
    EXPECT_NEAR(effect.Particles()[0].age, 0.08f, 1e-4f);
}

TEST_F(ParticleEffectTest, StopEmittingAndClearReachChildrenOnlyWhenAsked) {
    const struct { bool withChildren; } cases[] = {{true}, {false}};
    for (const auto& [withChildren] : cases) {
        SCOPED_TRACE(withChildren);
        ParticleSettings settings = Bursts({});
        // Looping, so that emission can end only by StopEmitting and not because a cycle ran out.
        settings.looping = true;
        settings.emissionRate = 50.0f;
        ParticleEffect& parent = Make("parent", settings);
        ParticleEffect& child = Make("child", settings, &parent.GetTransform());
        ParticleEffect& grandchild = Make("grandchild", settings, &child.GetTransform());
        grandchild.Object().SetActive(false);  // inactive descendants count as children too
        // Deactivation stops an effect, so it is played again by hand; otherwise the grandchild
        // would not be emitting when the parent is stopped.
        grandchild.Play(false);
        Frames(5);

        parent.StopEmitting(withChildren);
        EXPECT_FALSE(parent.IsEmitting());
        EXPECT_EQ(child.IsEmitting(), !withChildren);
        EXPECT_EQ(grandchild.IsEmitting(), !withChildren);
        EXPECT_TRUE(parent.IsPlaying());  // stopping leaves living particles alone

        // Taken before Clear, as the count the child must keep when children are left out.
        const size_t childCount = Count(child);
        ASSERT_GT(childCount, 0u);
        parent.Clear(withChildren);
        EXPECT_EQ(Count(parent), 0u);
        EXPECT_EQ(Count(child), withChildren ? 0u : childCount);
        EXPECT_FALSE(parent.IsPlaying());

        // Takes the child and grandchild along, and the frame after it carries out the deferred
        // destruction, so the next round starts without them.
        scene().Destroy(parent.Object());
        Frames(1);
    }
}

TEST_F(ParticleEffectTest, PlayStartsAFreshCycleOnTheEffectAndItsChildren) {
    ParticleSettings settings = Bursts({{0.0f, 2}});
    settings.playOnEnable = false;
    settings.duration = 0.1f;
    ParticleEffect& parent = Make("parent", settings);
    ParticleEffect& child = Make("child", settings, &parent.GetTransform());
    Frames(3);
    EXPECT_FALSE(parent.IsPlaying());
    EXPECT_FALSE(child.IsPlaying());

    // Without an argument Play reaches the children as well.
    parent.Play();
    Frames(10);
    EXPECT_EQ(Count(parent), 2u);
    EXPECT_EQ(Count(child), 2u);
    parent.Play(false);  // the cycle ended, so this is a new one
    Frames(1);
    // The first two particles live for 10 s and are still there, so the new cycle brings the
    // parent to 2 + 2; the child was left out and stays at 2.
    EXPECT_EQ(Count(parent), 4u);
    EXPECT_EQ(Count(child), 2u);
}

TEST_F(ParticleEffectTest, DeactivationClearsAndReactivationPlaysAgainWhenPlayOnEnableIsSet) {
    ParticleEffect& effect = Make("fx", Bursts({{0.0f, 3}}));
    Frames(2);
    effect.Object().SetActive(false);
    EXPECT_FALSE(effect.IsPlaying());
    effect.Object().SetActive(true);
    Frames(1);
    // Three and not six: the first burst went with the deactivation, and enabling played a new
    // one.
    EXPECT_EQ(Count(effect), 3u);
}

TEST_F(ParticleEffectTest, StartColourAppliesToParticlesEmittedAfterwards) {
    ParticleSettings settings = Bursts({{0.0f, 1}});
    settings.playOnEnable = false;
    ParticleEffect& effect = Make("fx", settings);
    // Set before Play, as a particle takes its colour when it is emitted.
    effect.SetStartColor(Color(0, 1, 0, 1));
    effect.Play();
    Frames(1);
    ASSERT_EQ(Count(effect), 1u);
    EXPECT_EQ(effect.StartColor(), Color(0, 1, 0, 1));
    EXPECT_EQ(effect.Particles()[0].color, Color(0, 1, 0, 1));
}

TEST_F(ParticleEffectTest, OutOfRangeSettingsAreClampedAndLogged) {
    ParticleEffect& effect = Make("fx", {});
    ParticleSettings settings;
    settings.duration = -1.0f;
    settings.bursts = {{0.0f, -4}};
    // The stored settings hold the clamped values, while the log names the values that were passed
    // in.
    effect.SetSettings(settings);
    EXPECT_EQ(effect.Settings().duration, ParticleSettings::kMinDuration);
    EXPECT_EQ(effect.Settings().bursts[0].count, 0);
    EXPECT_TRUE(log->Contains("duration of particle effect 'fx' = -1"));
    EXPECT_TRUE(log->Contains("burst count of particle effect 'fx' = -4"));
}

}  // namespace
