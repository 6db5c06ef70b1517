/*
 * Draws a frame's mesh batches in two stages: a depth map seen from the light, then the lit
 * picture that looks it up. Create compiles three builds of one shader source for each stage, and
 * DrawBatch picks the build, the culling and the texture for a batch in either stage. Draw fits
 * the light's box to the view, redraws the map if needed, fills the uniforms of the lit programs
 * and then issues the batches. Texture unit 0 holds the batch's texture and unit 1 the shadow map.
 */
#include "platform/render/gl/GlMeshPass.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "platform/render/ShadowCasters.h"
#include "platform/render/gl/GlMeshShaders.h"
#include "platform/render/gl/GlShader.h"
#include "platform/render/gl/GlTextureCache.h"

namespace render {

namespace {

using engine::Vector3;

constexpr GLsizei kShadowMapSize = 2048;
// How far the shadowed ground reaches at most along a view ray that runs to the horizon.
constexpr float kShadowReach = 40.0f;
constexpr float kShadowMargin = 2.0f;
// Half of kLightDepthRange, so with a light direction of unit length the box reaches 60 units to
// either side of the circle's centre.
constexpr float kLightStandOff = 60.0f;
constexpr float kLightDepthRange = 120.0f;
constexpr Vector3 kSkyAmbient{0.62f, 0.64f, 0.70f};
constexpr Vector3 kGroundAmbient{0.42f, 0.40f, 0.40f};
constexpr float kDirectStrength = 0.55f;
// Distances from the eye: no fog up to the first, nothing but fog from the second on.
constexpr float kFogStart = 28.0f;
constexpr float kFogEnd = 55.0f;
// The meshes are built counter-clockwise seen from outside in the world's left-handed axes, which the
// projection shows clockwise.
const GLenum kFrontFace = GL_CW;

// GL_FALSE means no transpose, so Matrix4 must store its columns one after another. A build that
// does not use the name gives location -1, which GL ignores, so the same calls serve all the
// builds.
void SetMatrix(GLuint program, const char* name, const Matrix4& matrix) {
    glUniformMatrix4fv(glGetUniformLocation(program, name), 1, GL_FALSE, matrix.m.data());
}

void SetVector(GLuint program, const char* name, Vector3 v) {
    glUniform3f(glGetUniformLocation(program, name), v.x, v.y, v.z);
}

// The light's box around the ground the camera sees: where the view's corner rays meet the floor
// plane (or at kShadowReach when they miss it), as a circle, so the box does not turn with the camera.
Matrix4 LightViewProjection(const ViewSetup& view, Vector3 lightDirection) {
    const CameraView& camera = view.camera;
    // Half the view angle as a slope at depth 1: a field of 60 degrees gives tan 30 = 0.577, and
    // an aspect of 0.5 then makes slopeX 0.289.
    const float slopeY = std::tan(camera.fieldOfView * engine::kDegToRad * 0.5f);
    const float slopeX = slopeY * view.aspect;
    std::array<Vector3, 5> points;
    const std::array<std::array<float, 2>, 5> corners{{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}, {0, 0}}};
    Vector3 centre;
    for (size_t i = 0; i < corners.size(); ++i) {
        const Vector3 ray =
            (camera.rotation * Vector3{corners[i][0] * slopeX, corners[i][1] * slopeY, 1.0f}).Normalized();
        float distance = kShadowReach;
        // Only a ray that goes down can meet the floor at y = 0, and the threshold keeps the
        // divisor away from zero. From height 10, a ray with y = -0.5 lands at distance 20; one
        // with y = -0.1 would land at 100 and is held to 40.
        if (ray.y < -1e-4f) {
            distance = std::min(distance, -camera.position.y / ray.y);
        }
        // A camera below the floor gets a negative distance here; the clamp keeps that point at
        // the camera instead of behind it.
        points[i] = camera.position + ray * std::max(distance, 0.0f);
        centre += points[i] / static_cast<float>(points.size());
    }
    float radius = 0.0f;
    for (const Vector3& point : points) {
        radius = std::max(radius, Vector3::Distance(point, centre));
    }
    radius += kShadowMargin;
    const engine::Quaternion facing = engine::Quaternion::FromToRotation(Vector3::Forward(), lightDirection);
    const Matrix4 lightView = Matrix4::InversePose(centre - lightDirection * kLightStandOff, facing);
    // Orthographic, since the rays of a directional light run parallel. The light's view is
    // applied first, then the projection.
    return Matrix4::Orthographic(-radius, radius, -radius, radius, 0.0f, kLightDepthRange) * lightView;
}

void SetOpenings(GLuint program, const SceneFrame& frame) {
    std::array<float, 4 * kMaxOpenings> openings{};
    // The whole array is uploaded, with zeros in the unused places, and the count stops the
    // shader's loops before them.
    const int count = std::min(static_cast<int>(frame.Openings().size()), kMaxOpenings);
    for (int i = 0; i < count; ++i) {
        const OpeningInstance& opening = frame.Openings()[static_cast<size_t>(i)];
        // Four floats for each opening, the centre and then the radius: opening 2 fills places 8
        // to 11.
        const size_t at = static_cast<size_t>(i) * 4;
        openings[at] = opening.centre.x;
        openings[at + 1] = opening.centre.y;
        openings[at + 2] = opening.centre.z;
        openings[at + 3] = opening.radius;
    }
    glUniform4fv(glGetUniformLocation(program, "uOpenings"), kMaxOpenings, openings.data());
    glUniform1i(glGetUniformLocation(program, "uOpeningCount"), count);
}

// Closed meshes seen from outside: their far faces are hidden behind their near ones, in the picture and
// in the shadow map alike.
bool DrawsFrontFacesOnly(const MeshBatch& batch) {
    // Mirroring reverses the winding on screen, so culling would remove the near faces and leave
    // the far ones.
    return (batch.mesh == BatchMesh::Cube || batch.mesh == BatchMesh::Sphere) && !batch.mirrored;
}

// The builds of the mesh shader, lightest last; each draws its batches as the full one would.
enum class MeshShader { Full, Untextured, Plain };

MeshShader ShaderFor(const MeshBatch& batch) {
    if (batch.texture) {
        return MeshShader::Full;
    }
    // An opening cut or a low alpha can discard a fragment, which the Plain build has no code for.
    return batch.cutByOpenings || batch.blended ? MeshShader::Untextured : MeshShader::Plain;
}

// The defines that make each MeshShader, in its order.
constexpr std::array<std::string_view, 3> kShaderDefines = {"", "#define UNTEXTURED\n", "#define PLAIN\n"};

}  // namespace

std::unique_ptr<GlMeshPass> GlMeshPass::Create(std::string& error) {
    const std::string limits = "#define MAX_OPENINGS " + std::to_string(kMaxOpenings) + "\n";
    // Stops at the first failure, and as both calls share error, a failed lit build skips the
    // shadow builds too. The caller must pass error in empty: text already in it would skip every
    // build and make Create return null.
    const auto build = [&](const std::string& pass, Programs& programs) {
        for (size_t i = 0; i < programs.size() && error.empty(); ++i) {
            const std::string defines = limits + pass + std::string(kShaderDefines[i]);
            GlShaderResult shader = BuildShader(pass.empty() ? "mesh" : "shadow", kMeshVertexShader,
                                                kMeshFragmentShader, defines);
            error = shader.error;
            programs[i] = std::move(shader.program);
        }
    };
    Programs lit;
    Programs shadow;
    build("", lit);
    build("#define SHADOW_PASS\n", shadow);
    if (!error.empty()) {
        return nullptr;
    }
    return std::unique_ptr<GlMeshPass>(new GlMeshPass(std::move(lit), std::move(shadow)));
}

GlMeshPass::GlMeshPass(Programs lit, Programs shadow)
    : m_lit(std::move(lit)),
      m_shadow(std::move(shadow)),
      m_shadowDepth(MakeTexture()),
      m_shadowTarget(MakeFramebuffer()) {
    glBindTexture(GL_TEXTURE_2D, m_shadowDepth.Get());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0,
                 GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // OpenGL ES has no border colour: the shader treats what lies outside the map as lit.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // With comparison on, a sampler2DShadow lookup returns the result of reference <= stored depth
    // instead of the depth itself.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindFramebuffer(GL_FRAMEBUFFER, m_shadowTarget.Get());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, m_shadowDepth.Get(), 0);
    // The target has a depth attachment only. Desktop GL 3.3 counts a framebuffer as incomplete
    // while its draw or read buffer names a missing colour attachment.
    const GLenum noColour = GL_NONE;
    glDrawBuffers(1, &noColour);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlMeshPass::DrawBatch(const Programs& programs, const MeshBatch& batch, GlTextureCache& textures,
                           DrawCounter& draws) {
    if (batch.instances.empty()) {
        return;
    }
    glUseProgram(programs[static_cast<size_t>(ShaderFor(batch))].Get());
    // Set for each batch, as the one before may have left culling the other way.
    if (DrawsFrontFacesOnly(batch)) {
        glEnable(GL_CULL_FACE);
    } else {
        glDisable(GL_CULL_FACE);
    }
    // Binds to the active texture unit, so callers select unit 0 first; with unit 1 active this
    // would replace the shadow map.
    glBindTexture(GL_TEXTURE_2D, textures.Get(batch.texture));
    m_meshes.DrawInstanced(batch.mesh, batch.instances, draws);
}

void GlMeshPass::DrawShadows(const SceneFrame& frame, const Matrix4& lightViewProjection,
                             GlTextureCache& textures, DrawCounter& draws) {
    GLint viewport[4];
    // Kept for the end of this method, so that the lit stage draws at the caller's size and not at
    // the map's.
    glGetIntegerv(GL_VIEWPORT, viewport);
    glBindFramebuffer(GL_FRAMEBUFFER, m_shadowTarget.Get());
    glViewport(0, 0, kShadowMapSize, kShadowMapSize);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Uniform values belong to a program, so each build needs its own copy before a batch can use
    // it.
    for (const GlProgram& program : m_shadow) {
        glUseProgram(program.Get());
        SetMatrix(program.Get(), "uLightViewProjection", lightViewProjection);
        SetOpenings(program.Get(), frame);
        glUniform1i(glGetUniformLocation(program.Get(), "uTexture"), 0);
    }
    glActiveTexture(GL_TEXTURE0);
    for (const MeshBatch& batch : frame.Batches()) {
        if (CastsShadow(batch)) {
            DrawBatch(m_shadow, batch, textures, draws);
        }
    }
    glDisable(GL_CULL_FACE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
}

void GlMeshPass::Draw(const SceneFrame& frame, const ViewSetup& view, GlTextureCache& textures,
                      DrawCounter& draws) {
    const Matrix4 lightViewProjection = LightViewProjection(view, frame.Light().direction);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(kFrontFace);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    // Needed before the shadow stage as well: with the depth mask off, its glClear would leave the
    // old depths in place.
    glDepthMask(GL_TRUE);
    // The light's matrix counts as well as the frame, because the box follows the camera. When
    // nothing changed, the depth texture still holds the earlier drawing and is used again.
    if (m_casters.Changed(frame, lightViewProjection)) {
        DrawShadows(frame, lightViewProjection, textures, draws);
    }

    const LightView& light = frame.Light();
    const float strength = light.intensity * kDirectStrength;
    // Fog has the camera's background colour, so distant meshes fade into it.
    const engine::Color fog = view.camera.background;
    for (const GlProgram& lit : m_lit) {
        const GLuint program = lit.Get();
        glUseProgram(program);
        SetMatrix(program, "uViewProjection", view.viewProjection);
        SetMatrix(program, "uLightViewProjection", lightViewProjection);
        SetOpenings(program, frame);
        // The light's direction is the way the light travels; the shader wants the way back to it.
        SetVector(program, "uTowardLight", -light.direction.Normalized());
        SetVector(program, "uLightColor", Vector3{light.color.r, light.color.g, light.color.b} * strength);
        SetVector(program, "uSkyAmbient", kSkyAmbient);
        SetVector(program, "uGroundAmbient", kGroundAmbient);
        SetVector(program, "uEye", view.camera.position);
        SetVector(program, "uFogColor", {fog.r, fog.g, fog.b});
        glUniform2f(glGetUniformLocation(program, "uFogRange"), kFogStart, kFogEnd);
        glUniform1i(glGetUniformLocation(program, "uTexture"), 0);
        glUniform1i(glGetUniformLocation(program, "uShadowMap"), 1);
    }
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, m_shadowDepth.Get());
    // Back to unit 0 for DrawBatch, while the shadow map stays on unit 1 for the whole stage.
    glActiveTexture(GL_TEXTURE0);
    for (const bool blended : {false, true}) {
        if (blended) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            // Blended batches are still hidden by solid ones, but write no depth, so one does not
            // cut away another drawn after it.
            glDepthMask(GL_FALSE);
        }
        // Plain batches first: drawn without discard, their depth hides what comes after before it is shaded.
        for (const bool plain : {true, false}) {
            for (const MeshBatch& batch : frame.Batches()) {
                // Each batch fits just one of the four rounds. A blended batch is never Plain, so
                // the blended ones all fall in the last round and keep the frame's order.
                if (batch.blended == blended && (ShaderFor(batch) == MeshShader::Plain) == plain) {
                    DrawBatch(m_lit, batch, textures, draws);
                }
            }
        }
    }
    glDisable(GL_CULL_FACE);
    // Left off, the mask would make a later depth clear do nothing.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

}  // namespace render
