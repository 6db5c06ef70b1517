#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/services/MainThreadCalls.h"

namespace services {

struct SocialSdkSettings {
    std::string appId;
    // Frames between Init and its completion callback.
    int initFrames = 3;
    // Init completes, but the SDK reports that it is not initialised.
    bool failInit = false;
    // Init throws, the way a misconfigured SDK does.
    bool throwOnInit = false;
};

// Stand-in for the social network's SDK with app-events reporting. Init completes a few frames later
// on the main thread of the current engine. Settings come from config/social.json in the engine's
// resources. One per engine.
class SocialSdk {
public:
    static SocialSdk& Instance();

    ~SocialSdk();
    SocialSdk(const SocialSdk&) = delete;
    SocialSdk& operator=(const SocialSdk&) = delete;

    bool IsInitialized() const { return m_initialized; }
    // Throws std::runtime_error when configured to; otherwise calls onInitComplete `initFrames` frames
    // later. The stand-in shows no screens of its own, so onHideUnity is never called.
    void Init(std::function<void()> onInitComplete, std::function<void(bool isGameShown)> onHideUnity);
    void ActivateApp();
    std::string AppId() const;

    // How many app activations were reported, for tests.
    int Activations() const { return m_activations; }
    // Replaces the settings read from the resources, for tests of the failure paths.
    void SetSettingsForTests(const SocialSdkSettings& settings);

private:
    SocialSdk();
    const SocialSdkSettings& Settings() const;
    void CompleteInit(const std::function<void()>& onInitComplete);

    mutable std::optional<SocialSdkSettings> m_settings;
    MainThreadCalls m_calls;
    bool m_initialized = false;
    int m_activations = 0;
};

}  // namespace services
