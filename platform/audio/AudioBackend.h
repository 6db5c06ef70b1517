#pragma once

#include <cstdint>
#include <memory>

#include "platform/engine/Assets.h"

namespace engine {

// One sound started on a backend. Ids are never reused in a process, so a stale id (of a finished
// sound, or of a backend that was replaced) names nothing rather than somebody else's sound.
using AudioVoice = uint64_t;
inline constexpr AudioVoice kNoVoice = 0;

// What the audio sources need from the machine's sound output. The null backend only keeps time;
// the mixer backend plays through the sound card.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // Starts `clip` from its beginning; kNoVoice when there is nothing to play (no clip, no samples).
    // The loop flag is fixed for the voice's life.
    virtual AudioVoice Play(std::shared_ptr<const AudioClip> clip, bool loop, float volume) = 0;
    // Unknown or finished voices are ignored.
    virtual void Stop(AudioVoice voice) = 0;
    // Volume in [0, 1].
    virtual void SetVolume(AudioVoice voice, float volume) = 0;
    // False once a one-shot voice has played to its end, or after Stop.
    virtual bool IsPlaying(AudioVoice voice) const = 0;

protected:
    static AudioVoice NextVoice() {
        static AudioVoice last = kNoVoice;
        return ++last;
    }
};

}  // namespace engine
