#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <vector>

#include "platform/audio/NullAudioBackend.h"
#include "platform/engine/Engine.h"

namespace engine {

namespace {
std::vector<AudioSystem*>& LiveSystems() {
    static std::vector<AudioSystem*> systems;
    return systems;
}
}  // namespace

AudioSystem::AudioSystem(Engine& engine)
    : m_engine(engine), m_backend(std::make_unique<NullAudioBackend>(engine.Time())) {
    LiveSystems().push_back(this);
}

AudioSystem::~AudioSystem() {
    auto& systems = LiveSystems();
    systems.erase(std::remove(systems.begin(), systems.end(), this), systems.end());
}

AudioSystem* AudioSystem::For(const Engine& engine) {
    const auto& systems = LiveSystems();
    const auto found = std::find_if(systems.rbegin(), systems.rend(),
                                    [&](const AudioSystem* system) { return &system->m_engine == &engine; });
    return found != systems.rend() ? *found : nullptr;
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    m_backend = backend ? std::move(backend) : std::make_unique<NullAudioBackend>(m_engine.Time());
}

}  // namespace engine
