#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/Assets.h"
#include "platform/engine/Math.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/render/Matrix4.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace render {

// What one instance of a mesh needs on the GPU, laid out as the shaders read it.
struct MeshInstance {
    Matrix4 model;
    engine::Color color;
    // x: cut by the floor openings (0 or 1); y: unlit (sprites); z: block edges darkened (cubes); w unused.
    float params[4] = {0, 0, 0, 0};
};

// The shape a batch draws: a built-in mesh, or the shaft below an opening.
enum class BatchMesh { Cube, Sphere, Cylinder, Capsule, Plane, Quad, Shaft };
inline constexpr size_t kBatchMeshCount = 7;

// Everything drawn with one mesh and one texture in one instanced call.
struct MeshBatch {
    BatchMesh mesh = BatchMesh::Cube;
    std::shared_ptr<const engine::Sprite> texture;  // none: plain colour
    bool blended = false;
    bool cutByOpenings = false;  // some instance is
    bool mirrored = false;       // some instance is turned inside out by a negative scale
    std::vector<MeshInstance> instances;
};

struct OpeningInstance {
    engine::Vector3 centre;
    float radius = 0.0f;
    float depth = 0.0f;
};

struct ParticleInstance {
    engine::Vector3 position;
    float size = 0.0f;
    engine::Color color;
};

struct CameraView {
    engine::Vector3 position;
    engine::Quaternion rotation;
    float fieldOfView = 60.0f;
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    engine::Color background = engine::Color::Black();
};

struct LightView {
    engine::Vector3 direction{0.0f, -1.0f, 0.0f};  // the way the light travels
    engine::Color color = engine::Color::White();
    float intensity = 1.0f;
};

// The scene's drawable content of one frame, gathered in one walk over the active objects. Batches
// are kept between frames so that their storage is reused.
class SceneFrame {
public:
    void Gather(const engine::Scene& scene);

    const std::optional<CameraView>& Camera() const { return m_camera; }
    const LightView& Light() const { return m_light; }
    // Opaque batches first, then blended ones (sprites, see-through materials); empty batches skipped
    // by the drawing code.
    const std::vector<MeshBatch>& Batches() const { return m_batches; }
    const std::vector<OpeningInstance>& Openings() const { return m_openings; }
    const std::vector<ParticleInstance>& Particles() const { return m_particles; }

private:
    MeshBatch& BatchFor(BatchMesh mesh, const std::shared_ptr<const engine::Sprite>& texture, bool blended);
    void Visit(const engine::SceneObject& object, const Matrix4& parentWorld);
    void AddShafts();
    // Solid instances nearest the eye first, so that what they hide is not shaded.
    void SortNearestFirst(engine::Vector3 eye);

    std::optional<CameraView> m_camera;
    bool m_lightFound = false;
    LightView m_light;
    std::vector<MeshBatch> m_batches;
    std::vector<OpeningInstance> m_openings;
    std::vector<ParticleInstance> m_particles;
};

}  // namespace render
