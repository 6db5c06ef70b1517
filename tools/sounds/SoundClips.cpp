#include "tools/sounds/SoundClips.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>

namespace sounds {

namespace {

constexpr int kSampleRate = 44100;
constexpr int kBitsPerSample = 16;
constexpr double kFullScale = 32767.0;
// The last moments fade to silence, so that no clip ends in a click.
constexpr double kFadeOutSeconds = 0.008;

// The swallow: a soft "bloop" sliding down an octave and a half, a touch of its octave for body.
constexpr double kBloopSeconds = 0.24;
constexpr double kBloopStartHz = 620.0;
constexpr double kBloopEndHz = 210.0;
constexpr double kBloopAttackSeconds = 0.006;
constexpr double kBloopDecaySeconds = 0.09;
constexpr double kBloopOctave = 0.22;
constexpr double kBloopLevel = 0.55;

// The button: a short, bright tick with a breath of noise at its front.
constexpr double kTickSeconds = 0.045;
constexpr double kTickHz = 1760.0;
constexpr double kTickOvertoneHz = 3520.0;
constexpr double kTickOvertone = 0.35;
constexpr double kTickAttackSeconds = 0.0008;
constexpr double kTickDecaySeconds = 0.009;
constexpr double kTickNoiseSeconds = 0.003;
constexpr double kTickNoise = 0.25;
constexpr double kTickLevel = 0.5;

// The explosion: a deep thump falling in pitch under a burst of noise that darkens as it dies away.
constexpr double kBoomSeconds = 0.9;
constexpr double kBoomStartHz = 110.0;
constexpr double kBoomEndHz = 38.0;
constexpr double kBoomAttackSeconds = 0.004;
constexpr double kBoomThumpDecaySeconds = 0.22;
constexpr double kBoomNoiseDecaySeconds = 0.16;
constexpr double kBoomNoise = 0.8;
// One-pole low-pass of the noise: its coefficient starts open and closes, the rumble after the crack.
constexpr double kBoomFilterStart = 0.6;
constexpr double kBoomFilterEnd = 0.04;
constexpr double kBoomLevel = 0.85;

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// A fixed linear congruential sequence in [-1, 1].
class Noise {
public:
    double Next() {
        m_state = m_state * 1664525u + 1013904223u;
        return static_cast<double>(m_state >> 8) / static_cast<double>(1u << 23) - 1.0;
    }

private:
    uint32_t m_state = 0x4B414C4Fu;
};

double Envelope(double t, double attack, double decay, double length) {
    const double rise = std::min(1.0, t / attack);
    const double fade = std::clamp((length - t) / kFadeOutSeconds, 0.0, 1.0);
    return rise * std::exp(-std::max(0.0, t - attack) / decay) * fade;
}

// `sample(t)` in [-1, 1] for each sample's time, as 16-bit little-endian PCM.
engine::AudioClip Render(const char* name, double seconds, const std::function<double(double)>& sample) {
    engine::AudioClip clip;
    clip.name = name;
    clip.sampleRate = kSampleRate;
    clip.channels = 1;
    clip.bitsPerSample = kBitsPerSample;
    const int frames = static_cast<int>(std::lround(seconds * kSampleRate));
    for (int i = 0; i < frames; ++i) {
        const double value = std::clamp(sample(static_cast<double>(i) / kSampleRate), -1.0, 1.0);
        const auto pcm = static_cast<uint16_t>(static_cast<int16_t>(std::lround(value * kFullScale)));
        clip.samples.push_back(static_cast<uint8_t>(pcm & 0xFF));
        clip.samples.push_back(static_cast<uint8_t>(pcm >> 8));
    }
    return clip;
}

engine::AudioClip Bloop() {
    double phase = 0.0;
    return Render("Swallow", kBloopSeconds, [phase](double t) mutable {
        // An exponential slide: the pitch falls by the same interval in every equal stretch of time.
        const double hz = kBloopStartHz * std::pow(kBloopEndHz / kBloopStartHz, t / kBloopSeconds);
        phase += kTwoPi * hz / kSampleRate;
        const double tone = std::sin(phase) + kBloopOctave * std::sin(2.0 * phase);
        return kBloopLevel * Envelope(t, kBloopAttackSeconds, kBloopDecaySeconds, kBloopSeconds) * tone;
    });
}

engine::AudioClip Tick() {
    Noise noise;
    return Render("按钮", kTickSeconds, [noise](double t) mutable {
        const double tone =
            std::sin(kTwoPi * kTickHz * t) + kTickOvertone * std::sin(kTwoPi * kTickOvertoneHz * t);
        const double breath = t < kTickNoiseSeconds ? kTickNoise * noise.Next() : 0.0;
        return kTickLevel * Envelope(t, kTickAttackSeconds, kTickDecaySeconds, kTickSeconds) *
               (tone + breath);
    });
}

engine::AudioClip Boom() {
    Noise noise;
    double phase = 0.0;
    double rumble = 0.0;
    return Render("Explosion", kBoomSeconds, [noise, phase, rumble](double t) mutable {
        const double share = t / kBoomSeconds;
        const double hz = kBoomStartHz * std::pow(kBoomEndHz / kBoomStartHz, share);
        phase += kTwoPi * hz / kSampleRate;
        const double thump =
            Envelope(t, kBoomAttackSeconds, kBoomThumpDecaySeconds, kBoomSeconds) * std::sin(phase);
        const double cutoff = kBoomFilterStart + (kBoomFilterEnd - kBoomFilterStart) * share;
        rumble += cutoff * (noise.Next() - rumble);
        const double crack =
            kBoomNoise * Envelope(t, kBoomAttackSeconds, kBoomNoiseDecaySeconds, kBoomSeconds) * rumble;
        return kBoomLevel * (thump + crack);
    });
}

}  // namespace

std::vector<SoundFile> SoundClips() {
    std::vector<SoundFile> files;
    for (engine::AudioClip clip : {Bloop(), Tick(), Boom()}) {
        std::string path = "AudioClip/" + clip.name + ".wav";
        files.push_back({std::move(path), std::move(clip)});
    }
    return files;
}

}  // namespace sounds
