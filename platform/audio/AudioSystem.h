#pragma once

#include <memory>

#include "platform/audio/AudioBackend.h"

namespace engine {

class Engine;

// The sound output of one engine, starting on the null backend. Audio sources reach it through
// For(engine); it lives as long as the engine it serves.
class AudioSystem {
public:
    explicit AudioSystem(Engine& engine);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The newest live system of `engine`, or null when it has none.
    static AudioSystem* For(const Engine& engine);

    AudioBackend& Backend() { return *m_backend; }
    // Null goes back to the null backend. Voices of the old backend end with it.
    void SetBackend(std::unique_ptr<AudioBackend> backend);

private:
    Engine& m_engine;
    std::unique_ptr<AudioBackend> m_backend;
};

}  // namespace engine
