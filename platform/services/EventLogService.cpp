#include "platform/services/EventLogService.h"

#include <utility>

#include "platform/engine/Engine.h"
#include "platform/services/LocalEventLog.h"

namespace engine {

EventLogService& EventLogService::Instance() {
    return Engine::Current().GetWorld().Get<EventLogService>(
        [] { return std::make_unique<LocalEventLog>(std::filesystem::path()); });
}

void EventLogService::Install(std::unique_ptr<EventLogService> service) {
    Engine::Current().GetWorld().Put(std::move(service));
}

}  // namespace engine
