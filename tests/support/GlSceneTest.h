#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Light.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/render/gl/WindowOnDisplay.h"

namespace testsupport {

// An engine drawing through the GL renderer into a window on a virtual display of its own. The test
// is skipped only when no virtual display can be started.
class GlSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        const engine::DeviceProfile& device = engine::DeviceProfiles().front();
        render::WindowOnDisplay opened =
            render::OpenWindowOnDisplay(device, "render test", render::DisplayChoice::VirtualOnly);
        if (!opened.display) {
            GTEST_SKIP() << "no virtual display for the window: " << opened.error;
        }
        ASSERT_NE(opened.window, nullptr) << opened.error;
        display = std::move(opened.display);
        engine::EngineSettings settings;
        settings.device = device;
        engine = std::make_unique<engine::Engine>(settings);
        engine->SetBackend(std::move(opened.window));
        render::GlRendererResult created = render::GlRenderer::Create(*engine);
        ASSERT_NE(created.renderer, nullptr) << created.error;
        renderer = std::move(created.renderer);
    }

    void TearDown() override {
        renderer.reset();
        engine.reset();
        display.reset();
    }

    engine::Scene& scene() { return engine->GetScene(); }

    // A camera `height` above the origin looking straight down, and a light from above.
    engine::Camera& TopDownCamera(float height) {
        engine::SceneObject& camera = scene().CreateObject("Main Camera");
        camera.SetTag("MainCamera");
        camera.GetTransform().SetLocalPosition({0.0f, height, 0.0f});
        camera.GetTransform().SetEulerAngles({90.0f, 0.0f, 0.0f});
        engine::SceneObject& light = scene().CreateObject("Light");
        light.GetTransform().SetEulerAngles({90.0f, 0.0f, 0.0f});
        light.AddComponent<engine::Light>(engine::LightKind::Directional);
        return camera.AddComponent<engine::Camera>();
    }

    // Draws one frame and returns it.
    render::Image Draw() {
        renderer->CaptureNextFrame();
        engine->RunFrame();
        std::optional<render::Image> image = renderer->TakeCapture();
        return image ? std::move(*image) : render::Image{};
    }

    // The pixel of `image` under a point in screen pixels (origin bottom-left).
    engine::Color PixelAt(const render::Image& image, engine::Vector2 screenPoint) {
        const engine::Screen& screen = engine->GetScreen();
        const int x = static_cast<int>(screenPoint.x / static_cast<float>(screen.Width()) *
                                       static_cast<float>(image.width));
        const int y = static_cast<int>((1.0f - screenPoint.y / static_cast<float>(screen.Height())) *
                                       static_cast<float>(image.height));
        return image.At(std::clamp(x, 0, image.width - 1), std::clamp(y, 0, image.height - 1));
    }

    std::unique_ptr<render::VirtualDisplay> display;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<render::GlRenderer> renderer;
};

inline float Brightness(engine::Color color) {
    return (color.r + color.g + color.b) / 3.0f;
}

}  // namespace testsupport
