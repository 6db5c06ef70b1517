#pragma once

#include <optional>

#include "platform/engine/EngineSystem.h"
#include "platform/render/Image.h"

namespace render {

// Draws the engine's scene each frame, in the render phase.
class Renderer : public engine::EngineSystem {
public:
    // GL draw calls issued in the last frame drawn.
    virtual int LastFrameDrawCalls() const = 0;
    // Keeps the next frame drawn, to be taken with TakeCapture.
    virtual void CaptureNextFrame() = 0;
    // The frame kept by CaptureNextFrame, once it was drawn.
    virtual std::optional<Image> TakeCapture() = 0;
};

// Headless runs: nothing drawn, nothing spent. It is not even added to the engine.
class NullRenderer final : public Renderer {
public:
    int LastFrameDrawCalls() const override { return 0; }
    void CaptureNextFrame() override {}
    std::optional<Image> TakeCapture() override { return std::nullopt; }
};

}  // namespace render
