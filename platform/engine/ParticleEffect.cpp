/*
 * Simulates a particle emitter on the CPU. Each update with a positive time step first ages and
 * moves the living particles, then walks the elapsed time through the emission cycle and spawns
 * whatever bursts and continuous rate fall due. Settings pass through clamping before the
 * simulation uses them, and the stepping code relies on those limits. Stopping only ends emission,
 * so living particles keep moving until their lifetime runs out or they are cleared.
 */
#include "platform/engine/ParticleEffect.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/ValueLimits.h"

namespace engine {

ParticleEffect::ParticleEffect(ParticleSettings settings)
    : m_settings(std::move(settings)), m_random(m_settings.randomSeed) {
    Sanitize("particle effect");
}

void ParticleEffect::SetSettings(ParticleSettings settings) {
    m_settings = std::move(settings);
    // Reseeding makes the random sequence start over, so equal settings repeat the same
    // directions. Living particles and the current cycle position are left alone.
    m_random.seed(m_settings.randomSeed);
    Sanitize("particle effect '" + Name() + "'");
}

void ParticleEffect::Sanitize(std::string_view owner) {
    auto limit = [&](std::string_view field, auto value, decltype(value) minimum) {
        return Limited(std::string(field) + " of " + std::string(owner), value, minimum);
    };
    ParticleSettings& s = m_settings;
    // The positive minimum lets the loop in Emit finish: a looping cycle of zero length would use
    // up no time and repeat forever.
    s.duration = limit("duration", s.duration, ParticleSettings::kMinDuration);
    s.startLifetime = limit("start lifetime", s.startLifetime, 0.0f);
    s.startSize = limit("start size", s.startSize, 0.0f);
    s.emissionRate = limit("emission rate", s.emissionRate, 0.0f);
    s.maxParticles = limit("max particles", s.maxParticles, 0);
    for (ParticleBurst& burst : s.bursts) {
        burst.time = limit("burst time", burst.time, 0.0f);
        burst.count = limit("burst count", burst.count, 0);
    }
}

template <class Action>
void ParticleEffect::ForEachEffect(bool withChildren, Action action) {
    if (!withChildren) {
        action(*this);
        return;
    }
    for (ParticleEffect* effect : Object().GetComponentsInChildren<ParticleEffect>(true)) {
        action(*effect);
    }
}

void ParticleEffect::Play(bool withChildren) {
    ForEachEffect(withChildren, [](ParticleEffect& effect) {
        // An effect already emitting keeps its cycle position, so repeated calls do not fire its
        // early bursts again.
        if (effect.m_emitting) {
            return;
        }
        effect.m_emitting = true;
        effect.m_cycleTime = 0.0f;
        effect.m_rateCarry = 0.0f;
    });
}

void ParticleEffect::StopEmitting(bool withChildren) {
    ForEachEffect(withChildren, [](ParticleEffect& effect) { effect.m_emitting = false; });
}

void ParticleEffect::Clear(bool withChildren) {
    ForEachEffect(withChildren, [](ParticleEffect& effect) { effect.m_particles.clear(); });
}

void ParticleEffect::OnEnable() {
    if (m_settings.playOnEnable) {
        Play(false);
    }
}

void ParticleEffect::OnDisable() {
    // A hidden effect shows nothing; it starts afresh when it comes back.
    StopEmitting(false);
    Clear(false);
}

void ParticleEffect::Update() {
    const float delta = GetEngine().Time().DeltaTime();
    if (delta <= 0.0f) {
        return;
    }
    // Ageing comes first so that particles born in this update start at age 0 and are not moved
    // until the next one.
    Age(delta);
    Emit(delta);
}

void ParticleEffect::Age(float delta) {
    for (Particle& particle : m_particles) {
        particle.age += delta;
        particle.position += particle.velocity * delta;
    }
    std::erase_if(m_particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });
}

void ParticleEffect::Emit(float delta) {
    float remaining = delta;
    // One step may cross several cycles. With a duration of 1, a cycle time of 0.9 and a delta of
    // 0.3, a looping effect emits for 0.9 to 1.0 and then 0 to 0.2; a non-looping one stops at 1.0
    // and drops the rest.
    while (m_emitting && remaining > 0.0f) {
        const float untilCycleEnd = m_settings.duration - m_cycleTime;
        if (remaining < untilCycleEnd) {
            EmitBetween(m_cycleTime, m_cycleTime + remaining);
            m_cycleTime += remaining;
            return;
        }
        EmitBetween(m_cycleTime, m_settings.duration);
        remaining -= untilCycleEnd;
        m_cycleTime = 0.0f;
        m_emitting = m_settings.looping;
    }
}

void ParticleEffect::EmitBetween(float from, float to) {
    int count = 0;
    for (const ParticleBurst& burst : m_settings.bursts) {
        // The half-open range fires a burst on a step boundary once. A burst timed at or after the
        // duration never fires.
        if (burst.time >= from && burst.time < to) {
            count += burst.count;
        }
    }
    // At 10 particles per second, a 0.25 s step owes 2.5: two spawn and 0.5 carries over, so the
    // next step yields three.
    m_rateCarry += m_settings.emissionRate * (to - from);
    const float whole = std::floor(m_rateCarry);
    m_rateCarry -= whole;
    Spawn(count + static_cast<int>(whole));
}

void ParticleEffect::Spawn(int count) {
    // Particles beyond the cap are dropped, not postponed. Room turns negative if the cap was
    // lowered below the living count, which the check below absorbs.
    const int room = m_settings.maxParticles - static_cast<int>(m_particles.size());
    const int spawned = std::min(count, room);
    if (spawned <= 0) {
        return;
    }
    const Vector3 origin = GetTransform().Position();
    for (int i = 0; i < spawned; ++i) {
        m_particles.push_back({origin, RandomDirection() * m_settings.startSpeed, 0.0f,
                               m_settings.startLifetime, m_settings.startSize, m_settings.startColor});
    }
}

float ParticleEffect::RandomUnit() {
    // 24 bits map exactly onto float steps in [0, 1).
    constexpr float kStep = 1.0f / static_cast<float>(1u << 24);
    // Keeping all 32 bits could round up to exactly 1.
    return static_cast<float>(m_random() >> 8) * kStep;
}

Vector3 ParticleEffect::RandomDirection() {
    // Uniform on the unit sphere: a uniform height and a uniform angle around the vertical axis.
    const float y = RandomUnit() * 2.0f - 1.0f;
    const float angle = RandomUnit() * 2.0f * kPi;
    const float ring = std::sqrt(std::max(0.0f, 1.0f - y * y));
    return {ring * std::cos(angle), y, ring * std::sin(angle)};
}

}  // namespace engine
