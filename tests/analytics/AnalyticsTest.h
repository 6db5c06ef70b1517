#pragma once

#include <string_view>

#include "analytics/AnalyticsWrapper.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/engine/Scene.h"
#include "platform/services/AnalyticsService.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

namespace analyticstest {

// The headless test engine with fresh analytics state; Wake() starts a wrapper whose service delivers
// the given tuning once its remote configuration is ready.
class AnalyticsTest : public testsupport::EngineTest {
protected:
    static constexpr double kConfigDelay = 0.5;

    KaloGame::AnalyticsWrapper& Wake(std::string_view tuning = "{}") {
        return WakeAs("AnalyticsWrapper", tuning);
    }

    KaloGame::AnalyticsWrapper& WakeAs(const char* objectName, std::string_view tuning = "{}") {
        const engine::Scene::BuildBatch batch(scene());
        auto& wrapper = scene().CreateObject(objectName).AddComponent<KaloGame::AnalyticsWrapper>();
        wrapper.Settings.defaultTuning = config.Write("tuning.json", tuning);
        wrapper.Settings.remoteConfigDelaySeconds = kConfigDelay;
        return wrapper;
    }

    // Runs the frames the service needs to deliver its remote configuration.
    void DeliverTuning() {
        Seconds(kConfigDelay + 2 * kFrame);
        ASSERT_TRUE(services::AnalyticsService::Instance().IsRemoteConfigsReady());
    }

    engine::PreferenceStore& prefs() { return engine->GetPreferences(); }

    testsupport::TempFolder config{"kalo-config"};
};

}  // namespace analyticstest
