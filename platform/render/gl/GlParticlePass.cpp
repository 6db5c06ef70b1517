/*
 * Draws all of a frame's particles in one instanced call, each as a square that faces the camera
 * and fades to a round spot. Create compiles the program, the constructor records the vertex
 * layout once, and Draw uploads the instances for the vertex shader to spread into corners.
 * Particles test depth without writing it, so solid meshes must be drawn first to hide those
 * behind them.
 */
#include "platform/render/gl/GlParticlePass.h"

#include <cstddef>

#include "platform/render/gl/GlShader.h"

namespace render {

namespace {

// Corners run from -0.5 to 0.5, so aCentreSize.w is the full side of the square: with size 2,
// corner (0.5, 0.5) lies one unit right and one up from the centre.
constexpr std::string_view kVertexShader = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCentreSize;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vCorner;
out vec4 vColor;
void main() {
    vec3 world = aCentreSize.xyz + (uRight * aCorner.x + uUp * aCorner.y) * aCentreSize.w;
    vCorner = aCorner;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Alpha is full up to 0.25 from the centre, half at 0.375 and zero from 0.5, where the edges are
// nearest, so the square's outline does not show.
constexpr std::string_view kFragmentShader = R"(
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
    float alpha = vColor.a * (1.0 - smoothstep(0.25, 0.5, length(vCorner)));
    if (alpha < 0.01) {
        discard;
    }
    fragColor = vec4(vColor.rgb, alpha);
}
)";

// Two triangles that share a diagonal, as x and y pairs; kCornerCount must equal the number of
// pairs.
constexpr float kCorners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
constexpr GLsizei kCornerCount = 6;

const void* Offset(size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

}  // namespace

std::unique_ptr<GlParticlePass> GlParticlePass::Create(std::string& error) {
    GlShaderResult shader = BuildShader("particle", kVertexShader, kFragmentShader);
    if (!shader.error.empty()) {
        error = shader.error;
        return nullptr;
    }
    // The constructor is private to this path, so a pass exists only with a program that was
    // built.
    return std::unique_ptr<GlParticlePass>(new GlParticlePass(std::move(shader.program)));
}

GlParticlePass::GlParticlePass(GlProgram program)
    : m_program(std::move(program)),
      m_vertexArray(MakeVertexArray()),
      m_corners(MakeBuffer()),
      m_instances(MakeBuffer()) {
    glBindVertexArray(m_vertexArray.Get());
    glBindBuffer(GL_ARRAY_BUFFER, m_corners.Get());
    glBufferData(GL_ARRAY_BUFFER, sizeof(kCorners), kCorners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, m_instances.Get());
    glEnableVertexAttribArray(1);
    // The shader reads xyz as the centre and w as the size, so the four floats from position on
    // must be the coordinates followed by the size.
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance),
                          Offset(offsetof(ParticleInstance, position)));
    // One step per instance, while the corners in slot 0 step per vertex.
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance),
                          Offset(offsetof(ParticleInstance, color)));
    glVertexAttribDivisor(2, 1);
    glBindVertexArray(0);
}

void GlParticlePass::Draw(const SceneFrame& frame, const ViewSetup& view, DrawCounter& draws) {
    const auto& particles = frame.Particles();
    if (particles.empty()) {
        return;
    }
    const GLuint program = m_program.Get();
    glUseProgram(program);
    glUniformMatrix4fv(glGetUniformLocation(program, "uViewProjection"), 1, GL_FALSE,
                       view.viewProjection.m.data());
    // The camera's own axes in world space keep the squares parallel to the picture, whichever way
    // it turns.
    const engine::Vector3 right = view.camera.rotation * engine::Vector3::Right();
    const engine::Vector3 up = view.camera.rotation * engine::Vector3::Up();
    glUniform3f(glGetUniformLocation(program, "uRight"), right.x, right.y, right.z);
    glUniform3f(glGetUniformLocation(program, "uUp"), up.x, up.y, up.z);
    glBindBuffer(GL_ARRAY_BUFFER, m_instances.Get());
    // New storage on each draw, so the upload need not wait for a draw that still reads the old
    // data.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particles.size() * sizeof(ParticleInstance)),
                 particles.data(), GL_STREAM_DRAW);
    glEnable(GL_DEPTH_TEST);
    // Without depth writes, overlapping particles blend in the frame's order instead of cutting
    // each other off.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(m_vertexArray.Get());
    glDrawArraysInstanced(GL_TRIANGLES, 0, kCornerCount, static_cast<GLsizei>(particles.size()));
    ++draws.calls;
    glBindVertexArray(0);
    // Depth writes go back on, as a later depth clear would otherwise do nothing.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

}  // namespace render
