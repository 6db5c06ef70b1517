/*
 * Keeps a backend in place from construction on: passing null to SetBackend installs a new null
 * backend, which runs on the engine's clock.
 */
#include "platform/audio/AudioSystem.h"

#include "platform/audio/NullAudioBackend.h"
#include "platform/engine/Engine.h"

namespace engine {

AudioSystem::AudioSystem(Engine& engine)
    : m_engine(engine), m_backend(std::make_unique<NullAudioBackend>(engine.Time())) {}

AudioSystem::~AudioSystem() = default;

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    m_backend = backend ? std::move(backend) : std::make_unique<NullAudioBackend>(m_engine.Time());
}

}  // namespace engine
