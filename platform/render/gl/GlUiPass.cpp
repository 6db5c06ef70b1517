/*
 * Draws the canvases and, over them, the ads as one list of textured triangles in screen pixels.
 * The shader program, vertex layout and font atlas are set up once, with the GL context current;
 * each frame then refills the list, uploads its vertices whole and issues one draw call per run of
 * a texture. A missing font costs only the texts, while a shader that fails to build means no pass
 * at all.
 */
#include "platform/render/gl/GlUiPass.h"

#include <cstddef>

#include "platform/render/AdScreenDraw.h"
#include "platform/render/gl/GlShader.h"
#include "platform/render/gl/GlTextureCache.h"
#include "platform/services/adnetworks/AdScreen.h"

namespace render {

namespace {

// Maps pixels to clip space with y up in both, so nothing is flipped: on a screen 800 wide, x =
// 200 gives 200 / 800 * 2 - 1 = -0.5.
constexpr std::string_view kVertexShader = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr std::string_view kFragmentShader = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = vColor * texture(uTexture, vUv);
}
)";

// With a buffer bound, GL reads the attribute pointer as a byte offset into it: 0, 8 and 16 for
// the three attributes.
const void* Offset(size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

}  // namespace

std::unique_ptr<GlUiPass> GlUiPass::Create(std::string& error) {
    GlShaderResult shader = BuildShader("ui", kVertexShader, kFragmentShader);
    if (!shader.error.empty()) {
        error = shader.error;
        return nullptr;
    }
    return std::unique_ptr<GlUiPass>(new GlUiPass(std::move(shader.program)));
}

GlUiPass::GlUiPass(GlProgram program)
    : m_program(std::move(program)), m_vertexArray(MakeVertexArray()), m_vertices(MakeBuffer()) {
    glBindVertexArray(m_vertexArray.Get());
    // Must be bound before the attribute pointers are set, as each of them records the buffer
    // bound at that moment.
    glBindBuffer(GL_ARRAY_BUFFER, m_vertices.Get());
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), Offset(offsetof(UiVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), Offset(offsetof(UiVertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex), Offset(offsetof(UiVertex, r)));
    glBindVertexArray(0);

    FontAtlasResult font = FontAtlas::Load(kUiFontFile);
    m_fontError = std::move(font.error);
    m_font = std::move(font.atlas);
    if (m_font) {
        m_fontTexture = MakeTexture();
        UploadTexture(m_fontTexture.Get(), m_font->Width(), m_font->Height(), m_font->Coverage().data(),
                      true);
    }
}

void GlUiPass::Draw(const engine::Scene& scene, float screenWidth, float screenHeight,
                    GlTextureCache& textures, DrawCounter& draws) {
    m_list.Build(scene, m_font.get());
    AddAdScreen(services::AdScreen::Instance(), {screenWidth, screenHeight}, m_font.get(), m_list);
    if (m_list.Vertices().empty()) {
        return;
    }
    const GLuint program = m_program.Get();
    glUseProgram(program);
    glUniform2f(glGetUniformLocation(program, "uScreen"), screenWidth, screenHeight);
    glUniform1i(glGetUniformLocation(program, "uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    // The list is ordered back to front, so the order of the draws alone decides what covers what.
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque frame stays opaque: 0.5 over 1 gives 0.5 + 1 *
    // 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(m_vertexArray.Get());
    glBindBuffer(GL_ARRAY_BUFFER, m_vertices.Get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_list.Vertices().size() * sizeof(UiVertex)),
                 m_list.Vertices().data(), GL_STREAM_DRAW);
    for (const UiDraw& draw : m_list.Draws()) {
        // A draw without a sprite gets the white texture, which leaves its vertex colour
        // unchanged.
        const GLuint texture =
            draw.texture == UiTexture::Font ? m_fontTexture.Get() : textures.Get(draw.sprite);
        glBindTexture(GL_TEXTURE_2D, texture);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(draw.firstVertex),
                     static_cast<GLsizei>(draw.vertexCount));
        ++draws.calls;
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
}

}  // namespace render
