#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/render/Renderer.h"
#include "platform/render/SceneFrame.h"
#include "platform/render/gl/GlHandles.h"

namespace engine {
class Engine;
}  // namespace engine

namespace render {

class GlMeshPass;
class GlParticlePass;
class GlTextureCache;
class GlUiPass;

class GlRenderer;

struct GlRendererResult {
    std::unique_ptr<GlRenderer> renderer;
    std::string error;
};

// Draws the engine's scene into the current GL context (the window's) each frame: the main camera's
// view of the meshes, sprites and particles, lit by the first directional light with its shadows,
// the floor openings cut out, then the canvases on top. It adds itself to the engine and removes
// itself when it goes.
class GlRenderer final : public Renderer {
public:
    static GlRendererResult Create(engine::Engine& engine);
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    void OnRender() override;
    void OnEngineShutdown() override { m_engine = nullptr; }

    int LastFrameDrawCalls() const override { return m_lastDrawCalls; }
    void CaptureNextFrame() override { m_captureNext = true; }
    std::optional<Image> TakeCapture() override;
    // Blocks until the GPU has finished what was drawn, for timing without a window's pacing.
    void WaitUntilDrawn() const;

private:
    GlRenderer(engine::Engine& engine, std::unique_ptr<GlMeshPass> meshes,
               std::unique_ptr<GlParticlePass> particles, std::unique_ptr<GlUiPass> ui);
    Image ReadFrame() const;

    engine::Engine* m_engine;
    std::unique_ptr<GlTextureCache> m_textures;
    std::unique_ptr<GlMeshPass> m_meshes;
    std::unique_ptr<GlParticlePass> m_particles;
    std::unique_ptr<GlUiPass> m_ui;
    SceneFrame m_frame;
    int m_lastDrawCalls = 0;
    bool m_captureNext = false;
    std::optional<Image> m_capture;
};

}  // namespace render
