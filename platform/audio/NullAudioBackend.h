#pragma once

#include <unordered_map>

#include "platform/audio/AudioBackend.h"

namespace engine {

class FrameClock;

// Plays nothing, but keeps each voice's time in game time so that "is playing" behaves as with
// sound: a one-shot ends after its clip's length, a looping voice runs until stopped, and both stand
// still while the time scale is 0.
class NullAudioBackend final : public AudioBackend {
public:
    explicit NullAudioBackend(const FrameClock& clock) : m_clock(clock) {}

    AudioVoice Play(std::shared_ptr<const AudioClip> clip, bool loop, float volume) override;
    void Stop(AudioVoice voice) override;
    void SetVolume(AudioVoice /*voice*/, float /*volume*/) override {}
    bool IsPlaying(AudioVoice voice) const override;

private:
    struct Voice {
        double startTime;
        float length;
        bool loop;
    };

    const FrameClock& m_clock;
    std::unordered_map<AudioVoice, Voice> m_voices;
};

}  // namespace engine
