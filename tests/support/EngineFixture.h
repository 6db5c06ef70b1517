#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "support/TempFolder.h"

namespace testsupport {

// A headless engine on a virtual clock of 0.02 s per frame (one fixed step per frame), a fresh data
// folder and a log capture.
class EngineTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 0.02;

    EngineTest() : engine(std::make_unique<engine::Engine>(Settings())) {}

    engine::EngineSettings Settings() const {
        engine::EngineSettings settings;
        settings.virtualClock = true;
        settings.frameSeconds = kFrame;
        settings.dataDirectory = dataFolder.Path();
        return settings;
    }

    // Before the derived fixture's members go: the scene's last hooks may still write into them.
    void TearDown() override { engine.reset(); }

    engine::Scene& scene() { return engine->GetScene(); }
    void Frames(int count) { engine->RunFrames(count); }
    void Seconds(double seconds) { engine->RunSeconds(seconds); }

    engine::ScopedLogCapture log;
    TempFolder dataFolder{"kalo-data"};
    std::unique_ptr<engine::Engine> engine;
};

}  // namespace testsupport
