#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "platform/audio/AudioBackend.h"
#include "platform/web/VoiceTimes.h"

namespace web {

class WebAudioBackend;

struct WebAudioResult {
    std::unique_ptr<WebAudioBackend> backend;
    // Why the page has no sound, when `backend` is null.
    std::string error;
};

// Plays clips through the page's Web Audio context: each clip becomes an audio buffer on its first
// play, each voice a buffer source through its own gain. Browsers start the context suspended until
// the player touches or clicks the page; one-shots asked for before then stay silent (they would all
// sound at once at the first touch), loops start with the context. The context is suspended while the
// page is hidden. Needs Emscripten.
class WebAudioBackend final : public engine::AudioBackend {
public:
    static WebAudioResult Open();

    ~WebAudioBackend() override;
    WebAudioBackend(const WebAudioBackend&) = delete;
    WebAudioBackend& operator=(const WebAudioBackend&) = delete;

    engine::AudioVoice Play(std::shared_ptr<const engine::AudioClip> clip, bool loop, float volume) override;
    void Stop(engine::AudioVoice voice) override;
    void SetVolume(engine::AudioVoice voice, float volume) override;
    bool IsPlaying(engine::AudioVoice voice) const override;

private:
    struct Buffer {
        std::shared_ptr<const engine::AudioClip> clip;  // keeps the key's address taken
        int id;                                         // the page's buffer, or 0 when it took none
    };

    WebAudioBackend() = default;
    int BufferOf(const std::shared_ptr<const engine::AudioClip>& clip);

    std::unordered_map<const engine::AudioClip*, Buffer> m_buffers;
    VoiceTimes m_voices;
};

}  // namespace web
