#include "platform/services/SystemUrlLauncher.h"

#include <utility>

namespace services {

SystemUrlLauncher::SystemUrlLauncher(std::string program, StartFunction start)
    : m_program(std::move(program)), m_start(std::move(start)) {}

LaunchResult SystemUrlLauncher::Launch(const std::string& url) {
    m_children.ReapFinished();
    const SpawnResult started = m_start({m_program, url});
    m_children.Add(started.pid);
    return {started.error};
}

}  // namespace services
