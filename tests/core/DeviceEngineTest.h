#pragma once

#include <memory>
#include <string_view>

#include "platform/engine/Engine.h"
#include "platform/engine/Screen.h"
#include "platform/services/UiThreadPump.h"
#include "support/EngineFixture.h"

namespace coretest {

// The headless test engine, pretending to be a named device profile ("android-phone", "ipad", ...),
// with the device bridge's UI thread drained every frame.
class DeviceEngineTest : public testsupport::EngineTest {
protected:
    void UseDevice(std::string_view id) {
        engine::EngineSettings settings = Settings();
        settings.device = *engine::FindDeviceProfile(id);
        pump.reset();
        engine.reset();
        engine = std::make_unique<engine::Engine>(settings);
        pump = std::make_unique<services::UiThreadPump>(*engine);
    }

    void TearDown() override {
        pump.reset();
        EngineTest::TearDown();
    }

    std::unique_ptr<services::UiThreadPump> pump = std::make_unique<services::UiThreadPump>(*engine);
};

}  // namespace coretest
