/*
 * Holds the process's one event log in a function-local static, built on first use as a
 * memory-only log unless Install filled it earlier.
 */
#include "platform/services/EventLogService.h"

#include <utility>

#include "platform/services/LocalEventLog.h"

namespace engine {

namespace {
std::unique_ptr<EventLogService>& Slot() {
    static std::unique_ptr<EventLogService> service;
    return service;
}
}  // namespace

EventLogService& EventLogService::Instance() {
    if (!Slot()) {
        Slot() = std::make_unique<LocalEventLog>(std::filesystem::path());
    }
    return *Slot();
}

void EventLogService::Install(std::unique_ptr<EventLogService> service) {
    // The previous service is destroyed here, so references taken from Instance() before this
    // dangle.
    Slot() = std::move(service);
}

void EventLogService::ResetForTests() {
    Slot().reset();
}

}  // namespace engine
