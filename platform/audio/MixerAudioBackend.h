#pragma once

#include <memory>
#include <string>

#include "platform/audio/AudioBackend.h"

namespace engine {

class MixerAudioBackend;

struct MixerAudioResult {
    std::unique_ptr<MixerAudioBackend> backend;
    // Why no sound device could be opened, when `backend` is null.
    std::string error;
};

// Plays clips through the sound card with SDL_mixer, one mixer channel per voice; the channels grow when
// more sounds overlap than there are channels. Each clip is converted to the device's format once, on
// its first play.
class MixerAudioBackend final : public AudioBackend {
public:
    // Opens SDL's default audio device (SDL_AUDIODRIVER picks the driver), or says why it cannot.
    static MixerAudioResult Open();

    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    AudioVoice Play(std::shared_ptr<const AudioClip> clip, bool loop, float volume) override;
    void Stop(AudioVoice voice) override;
    void SetVolume(AudioVoice voice, float volume) override;
    bool IsPlaying(AudioVoice voice) const override;

    // The SDL audio driver in use, such as "pulseaudio" or "dummy".
    std::string DriverName() const;

private:
    struct State;

    explicit MixerAudioBackend(std::unique_ptr<State> state);

    std::unique_ptr<State> m_state;
};

}  // namespace engine
