#include "platform/services/SocialSdk.h"

#include "platform/services/FrameHook.h"

namespace engine {

namespace {
std::unique_ptr<SocialSdk>& Slot() {
    static std::unique_ptr<SocialSdk> sdk;
    return sdk;
}
}  // namespace

SocialSdk& SocialSdk::Instance() {
    if (!Slot()) {
        Slot().reset(new SocialSdk());
    }
    return *Slot();
}

void SocialSdk::ResetForTests() {
    Slot().reset();
}

SocialSdk::SocialSdk() = default;
SocialSdk::~SocialSdk() = default;

void SocialSdk::Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideUnity) {
    m_onInitComplete = std::move(onInitComplete);
    m_onHideUnity = std::move(onHideUnity);
}

void SocialSdk::ActivateApp() {
    ++m_activations;
}

std::string SocialSdk::AppId() const {
    return {};
}

void SocialSdk::SetSettingsForTests(const SocialSdkSettings& settings) {
    m_settings = settings;
}

}  // namespace engine
