/*
 * Drives one backend voice for a component. m_voice holds the handle of the last sound started, or
 * kNoVoice, and volume changes, stops and queries reach the backend through it.
 */
#include "platform/engine/AudioSource.h"

#include <algorithm>
#include <string>

#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace engine {

AudioBackend& AudioSource::Backend() const {
    return GetEngine().GetAudio().Backend();
}

void AudioSource::SetVolume(float volume) {
    m_volume = std::clamp(volume, 0.0f, 1.0f);
    if (m_voice != kNoVoice) {
        Backend().SetVolume(m_voice, m_volume);
    }
}

void AudioSource::Play() {
    if (!IsActiveAndEnabled()) {
        Log::Warning("audio source on '" + Name() + "' cannot play while it is disabled or inactive");
        return;
    }
    // Without this the old handle would be overwritten and its sound could no longer be stopped
    // from here.
    Stop();
    m_voice = Backend().Play(m_clip, m_loop, m_volume);
}

void AudioSource::Stop() {
    if (m_voice == kNoVoice) {
        return;
    }
    Backend().Stop(m_voice);
    m_voice = kNoVoice;
}

bool AudioSource::IsPlaying() const {
    // A one-shot that ran out leaves m_voice set, so the backend has to be asked too.
    return m_voice != kNoVoice && Backend().IsPlaying(m_voice);
}

void AudioSource::OnEnable() {
    if (m_playOnEnable && m_clip) {
        Play();
    }
}

void AudioSource::OnDisable() {
    Stop();
}

}  // namespace engine
