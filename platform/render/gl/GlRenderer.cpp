/*
 * Prepares the drawing passes once, then draws every frame in a fixed order: clear, meshes,
 * particles, and the canvases last so they lie on top. The scene is gathered once into m_frame,
 * which the mesh and particle passes read with the same view, while the canvas pass reads the
 * scene itself. One texture cache serves the mesh and canvas passes, and a counter passed through
 * the passes gives the frame's draw calls. A capture request is answered at the end of the next
 * OnRender and the image waits for TakeCapture. The GL context must be current throughout.
 */
#include "platform/render/gl/GlRenderer.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/render/gl/GlMeshPass.h"
#include "platform/render/gl/GlParticlePass.h"
#include "platform/render/gl/GlTextureCache.h"
#include "platform/render/gl/GlUiPass.h"

namespace render {

namespace {

constexpr size_t kRgba = 4;

// The inverse pose takes world points into camera space before the projection acts on them, so the
// order of the product matters.
ViewSetup ViewOf(const CameraView& camera, float aspect) {
    const Matrix4 projection =
        Matrix4::Perspective(camera.fieldOfView, aspect, camera.nearClip, camera.farClip);
    return {projection * Matrix4::InversePose(camera.position, camera.rotation), camera, aspect};
}

}  // namespace

GlRendererResult GlRenderer::Create(engine::Engine& engine) {
    std::string error;
    auto meshes = GlMeshPass::Create(error);
    // Each pass is tried only when the one before it succeeded, so `error` keeps the first failure
    // and a null `ui` stands for a failure of any of the three.
    auto particles = meshes ? GlParticlePass::Create(error) : nullptr;
    auto ui = particles ? GlUiPass::Create(error) : nullptr;
    if (!ui) {
        return {nullptr, "cannot prepare the renderer: " + error};
    }
    // A missing font is logged but not fatal, as the other passes can still draw.
    if (!ui->FontError().empty()) {
        engine::Log::Error("text is not drawn: " + ui->FontError());
    }
    return {std::unique_ptr<GlRenderer>(
                new GlRenderer(engine, std::move(meshes), std::move(particles), std::move(ui))),
            {}};
}

GlRenderer::GlRenderer(engine::Engine& engine, std::unique_ptr<GlMeshPass> meshes,
                       std::unique_ptr<GlParticlePass> particles, std::unique_ptr<GlUiPass> ui)
    : m_engine(&engine),
      m_textures(std::make_unique<GlTextureCache>()),
      m_meshes(std::move(meshes)),
      m_particles(std::move(particles)),
      m_ui(std::move(ui)) {
    engine.AddSystem(*this);
}

GlRenderer::~GlRenderer() {
    // OnEngineShutdown nulls the pointer, so a renderer that outlives its engine does not call
    // into it here.
    if (m_engine != nullptr) {
        m_engine->RemoveSystem(*this);
    }
}

void GlRenderer::OnRender() {
    if (m_engine == nullptr) {
        return;
    }
    DrawCounter draws;
    const engine::Scene& scene = m_engine->GetScene();
    const engine::Screen& screen = m_engine->GetScreen();
    const float width = static_cast<float>(screen.Width());
    const float height = static_cast<float>(screen.Height());
    m_frame.Gather(scene);
    const engine::Color background = m_frame.Camera() ? m_frame.Camera()->background : engine::Color::Black();
    glClearColor(background.r, background.g, background.b, 1.0f);
    // glClear obeys the depth mask; with writes left off by an earlier draw, the old depths would
    // survive.
    glDepthMask(GL_TRUE);
    // Only the window's picture: the bars beside it keep the window's own colour.
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    // glClear ignores the viewport but obeys the scissor, hence the scissor for the clear alone.
    glEnable(GL_SCISSOR_TEST);
    glScissor(viewport[0], viewport[1], viewport[2], viewport[3]);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    // Without a camera the canvases are still drawn, over black.
    if (m_frame.Camera()) {
        const ViewSetup view = ViewOf(*m_frame.Camera(), width / height);
        m_meshes->Draw(m_frame, view, *m_textures, draws);
        m_particles->Draw(m_frame, view, draws);
    }
    m_ui->Draw(scene, width, height, *m_textures, draws);
    m_textures->DropUnused();
    m_lastDrawCalls = draws.calls;
    if (m_captureNext) {
        m_captureNext = false;
        m_capture = ReadFrame();
    }
}

std::optional<Image> GlRenderer::TakeCapture() {
    // The exchange empties m_capture, so a second call returns nothing until another capture is
    // made; a plain move would leave the optional engaged.
    return std::exchange(m_capture, std::nullopt);
}

void GlRenderer::WaitUntilDrawn() const {
    glFinish();
}

Image GlRenderer::ReadFrame() const {
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    Image image;
    image.width = viewport[2];
    image.height = viewport[3];
    const size_t row = static_cast<size_t>(image.width) * kRgba;
    std::vector<uint8_t> bottomUp(row * static_cast<size_t>(image.height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(viewport[0], viewport[1], image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE,
                 bottomUp.data());
    image.pixels.resize(bottomUp.size());
    // GL hands back the bottom row first while the image starts at the top: with a height of 3,
    // row 0 is copied from row 2.
    for (int y = 0; y < image.height; ++y) {
        const auto from =
            bottomUp.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(image.height - 1 - y));
        std::copy(from, from + static_cast<std::ptrdiff_t>(row),
                  image.pixels.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(y)));
    }
    // The window has no use for alpha; the picture is opaque.
    for (size_t i = kRgba - 1; i < image.pixels.size(); i += kRgba) {
        image.pixels[i] = 255;
    }
    return image;
}

}  // namespace render
