#include "platform/engine/AudioSource.h"

#include <algorithm>
#include <string>

#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace engine {

AudioBackend* AudioSource::Backend() const {
    AudioSystem* system = AudioSystem::For(GetEngine());
    return system != nullptr ? &system->Backend() : nullptr;
}

void AudioSource::SetVolume(float volume) {
    m_volume = std::clamp(volume, 0.0f, 1.0f);
    if (AudioBackend* backend = Backend(); backend != nullptr && m_voice != kNoVoice) {
        backend->SetVolume(m_voice, m_volume);
    }
}

void AudioSource::Play() {
    if (!IsActiveAndEnabled()) {
        Log::Warning("audio source on '" + Name() + "' cannot play while it is disabled or inactive");
        return;
    }
    AudioBackend* backend = Backend();
    if (backend == nullptr) {
        Log::Warning("audio source on '" + Name() + "' has no audio system to play through");
        return;
    }
    Stop();
    m_voice = backend->Play(m_clip, m_loop, m_volume);
}

void AudioSource::Stop() {
    if (m_voice == kNoVoice) {
        return;
    }
    if (AudioBackend* backend = Backend()) {
        backend->Stop(m_voice);
    }
    m_voice = kNoVoice;
}

bool AudioSource::IsPlaying() const {
    const AudioBackend* backend = Backend();
    return backend != nullptr && m_voice != kNoVoice && backend->IsPlaying(m_voice);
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
