#pragma once

#include <memory>

#include "platform/audio/AudioBackend.h"

namespace engine {

class Engine;

// The sound output of one engine, starting on the null backend. The engine owns it; audio sources
// reach it through Engine::GetAudio().
class AudioSystem {
public:
    explicit AudioSystem(Engine& engine);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    AudioBackend& Backend() { return *m_backend; }
    // Null goes back to the null backend. Voices of the old backend end with it.
    void SetBackend(std::unique_ptr<AudioBackend> backend);

private:
    Engine& m_engine;
    std::unique_ptr<AudioBackend> m_backend;
};

}  // namespace engine
