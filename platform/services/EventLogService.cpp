/*
 * Keeps one event log in the current engine's world: Instance supplies a memory-only LocalEventLog
 * where none was installed, and Install hands over ownership of another.
 */
#include "platform/services/EventLogService.h"

#include <utility>

#include "platform/engine/Engine.h"
#include "platform/services/LocalEventLog.h"

namespace services {

EventLogService& EventLogService::Instance() {
    return engine::Engine::Current().GetWorld().Get<EventLogService>(
        [] { return std::make_unique<LocalEventLog>(std::filesystem::path()); });
}

void EventLogService::Install(std::unique_ptr<EventLogService> service) {
    engine::Engine::Current().GetWorld().Put(std::move(service));
}

}  // namespace services
