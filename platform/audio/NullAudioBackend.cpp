/*
 * Makes no sound and only keeps time, judging from the clock whether a voice would still be
 * playing.
 */
#include "platform/audio/NullAudioBackend.h"

#include "platform/engine/FrameClock.h"

namespace engine {

AudioVoice NullAudioBackend::Play(std::shared_ptr<const AudioClip> clip, bool loop, float /*volume*/) {
    if (!clip || clip->LengthSeconds() <= 0.0f) {
        return kNoVoice;
    }
    const AudioVoice voice = NextVoice();
    m_voices.emplace(voice, Voice{m_clock.Time(), clip->LengthSeconds(), loop});
    return voice;
}

void NullAudioBackend::Stop(AudioVoice voice) {
    m_voices.erase(voice);
}

bool NullAudioBackend::IsPlaying(AudioVoice voice) const {
    const auto found = m_voices.find(voice);
    if (found == m_voices.end()) {
        return false;
    }
    const Voice& playing = found->second;
    // A loop plays until Stop erases it; a 2 s one-shot begun at 10 s is over from 12 s on.
    return playing.loop || m_clock.Time() - playing.startTime < playing.length;
}

}  // namespace engine
