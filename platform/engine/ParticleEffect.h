#pragma once

#include <cstdint>
#include <random>
#include <span>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {

// `count` particles at once, `time` seconds into each cycle.
struct ParticleBurst {
    float time = 0.0f;
    int count = 0;
};

struct ParticleSettings {
    static constexpr float kMinDuration = 0.01f;

    // One cycle of emission lasts `duration` seconds; a looping effect starts the next one at once.
    bool looping = false;
    float duration = 1.0f;
    bool playOnEnable = true;
    Color startColor = Color::White();
    float startLifetime = 1.0f;
    // Particles leave in a random direction at this speed, in world units per second.
    float startSpeed = 1.0f;
    float startSize = 1.0f;
    // Particles per second while emitting, on top of the bursts.
    float emissionRate = 0.0f;
    std::vector<ParticleBurst> bursts;
    int maxParticles = 1000;
    // Each effect draws from its own generator so that effects never disturb the game's random sequence.
    uint32_t randomSeed = 1;
};

// Positions are in world space: a particle keeps going where it was emitted when the object moves on.
struct Particle {
    Vector3 position;
    Vector3 velocity;
    float age = 0.0f;
    float lifetime = 0.0f;
    float size = 0.0f;
    Color color;
};

// A CPU particle emitter stepped in game time: it stands still while the time scale is 0. "Children"
// below are the effects on this object's descendants, inactive ones included.
class ParticleEffect final : public Component {
public:
    explicit ParticleEffect(ParticleSettings settings = {});

    const ParticleSettings& Settings() const { return m_settings; }
    // Out-of-range values are logged and clamped.
    void SetSettings(ParticleSettings settings);
    Color StartColor() const { return m_settings.startColor; }
    // Particles already alive keep their colour.
    void SetStartColor(Color color) { m_settings.startColor = color; }

    // Starts a new cycle unless already emitting; particles still alive stay.
    void Play(bool withChildren = true);
    // No new particles; the living ones play out their lifetime.
    void StopEmitting(bool withChildren = true);
    // Removes every living particle.
    void Clear(bool withChildren = true);

    bool IsEmitting() const { return m_emitting; }
    // Emitting, or particles still alive.
    bool IsPlaying() const { return m_emitting || !m_particles.empty(); }
    std::span<const Particle> Particles() const { return m_particles; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    template <class Action>
    void ForEachEffect(bool withChildren, Action action);
    void Sanitize(std::string_view owner);
    void Age(float delta);
    void Emit(float delta);
    void EmitBetween(float from, float to);
    void Spawn(int count);
    Vector3 RandomDirection();
    float RandomUnit();

    ParticleSettings m_settings;
    std::vector<Particle> m_particles;
    std::mt19937 m_random;
    float m_cycleTime = 0.0f;
    float m_rateCarry = 0.0f;  // fraction of a particle owed by the continuous emission
    bool m_emitting = false;
};

}  // namespace engine
