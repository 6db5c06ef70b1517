#include "platform/services/AnalyticsService.h"

#include "platform/services/FrameHook.h"

namespace engine {

namespace {
std::unique_ptr<AnalyticsService>& Slot() {
    static std::unique_ptr<AnalyticsService> service;
    return service;
}
}  // namespace

AnalyticsService& AnalyticsService::Instance() {
    if (!Slot()) {
        Slot().reset(new AnalyticsService());
    }
    return *Slot();
}

void AnalyticsService::ResetForTests() {
    Slot().reset();
}

AnalyticsService::AnalyticsService() = default;
AnalyticsService::~AnalyticsService() = default;

void AnalyticsService::Initialize(Engine& engine, const AnalyticsSettings&) {
    m_engine = &engine;
}

bool AnalyticsService::IsInitialized() const {
    return m_engine != nullptr;
}

void AnalyticsService::DesignEvent(std::string_view) {}
void AnalyticsService::ProgressionEvent(ProgressionStatus, std::string_view, std::string_view,
                                        std::optional<std::string_view>) {}
void AnalyticsService::ResourceEvent(ResourceFlow, std::string_view, float, std::string_view,
                                     std::string_view) {}
void AnalyticsService::AdEvent(std::string_view, std::string_view, std::string_view, std::string_view) {}
void AnalyticsService::StartTimer(std::string_view) {}
void AnalyticsService::PauseTimer(std::string_view) {}
void AnalyticsService::ResumeTimer(std::string_view) {}
int64_t AnalyticsService::StopTimer(std::string_view) {
    return 0;
}
void AnalyticsService::SetCustomDimension01(std::string_view) {}
bool AnalyticsService::IsRemoteConfigsReady() const {
    return m_configReady;
}
std::string AnalyticsService::GetRemoteConfigsValueAsString(std::string_view,
                                                            std::string_view defaultValue) const {
    return std::string(defaultValue);
}
int AnalyticsService::AddRemoteConfigsUpdatedListener(std::function<void()> listener) {
    m_listeners.emplace_back(m_nextListenerId, std::move(listener));
    return m_nextListenerId++;
}
void AnalyticsService::RemoveRemoteConfigsUpdatedListener(int) {}

}  // namespace engine
