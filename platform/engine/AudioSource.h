#pragma once

#include <memory>

#include "platform/audio/AudioBackend.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Component.h"

namespace engine {

// Plays one clip at a time through the engine's audio system. Disabling the source, or deactivating
// or destroying its object, stops the sound (destruction disables first).
class AudioSource final : public Component {
public:
    AudioSource() = default;
    explicit AudioSource(std::shared_ptr<const AudioClip> clip) : m_clip(std::move(clip)) {}

    const std::shared_ptr<const AudioClip>& Clip() const { return m_clip; }
    // Takes effect at the next Play; what plays now goes on.
    void SetClip(std::shared_ptr<const AudioClip> clip) { m_clip = std::move(clip); }
    // Read when a sound starts.
    bool Loop() const { return m_loop; }
    void SetLoop(bool loop) { m_loop = loop; }
    float Volume() const { return m_volume; }
    // Clamped to [0, 1]; applies to the sound playing now as well.
    void SetVolume(float volume);
    // Starts the clip each time the source becomes enabled and active.
    bool PlayOnEnable() const { return m_playOnEnable; }
    void SetPlayOnEnable(bool playOnEnable) { m_playOnEnable = playOnEnable; }

    // Starts the clip from the beginning, cutting off what this source played before.
    void Play();
    void Stop();
    bool IsPlaying() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    AudioBackend& Backend() const;

    std::shared_ptr<const AudioClip> m_clip;
    float m_volume = 1.0f;
    bool m_loop = false;
    bool m_playOnEnable = true;
    AudioVoice m_voice = kNoVoice;
};

}  // namespace engine
