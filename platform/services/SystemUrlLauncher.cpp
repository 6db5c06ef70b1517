/*
 * Starts the opener program with the address as its one argument and keeps the started child until
 * a poll collects it. Polling happens before each launch and, once the frame hook exists, from
 * that hook too.
 */
#include "platform/services/SystemUrlLauncher.h"

#include <filesystem>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/services/FrameHook.h"

namespace services {

SystemUrlLauncher::SystemUrlLauncher(std::string program, StartFunction start)
    : m_program(std::move(program)),
      m_start(std::move(start)),
      m_children(std::filesystem::path(m_program).filename().string()) {}

SystemUrlLauncher::~SystemUrlLauncher() = default;

LaunchResult SystemUrlLauncher::Launch(const std::string& url) {
    m_children.Poll();
    const SpawnResult started = m_start({m_program, url});
    m_children.Add(started);
    // The hook is made once and kept; without a current engine, the next launch tries again.
    if (!m_hook && engine::Engine::HasCurrent()) {
        m_hook = std::make_unique<FrameHook>(engine::Engine::Current(), [this] { m_children.Poll(); });
    }
    return {started.error};
}

}  // namespace services
