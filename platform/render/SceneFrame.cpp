/*
 * Flattens the scene tree into plain lists for drawing: mesh batches, floor openings, particles,
 * one camera and one light. Gather empties the previous frame's results, then Visit descends from
 * each root, multiplying transforms on the way and sorting components by type into those lists.
 * BatchFor decides which batch an instance joins. The shafts are added once the walk has found the
 * openings, and the solid instances are sorted last, when the camera is known.
 */
#include "platform/render/SceneFrame.h"

#include <algorithm>

#include "platform/engine/Camera.h"
#include "platform/engine/FloorOpening.h"
#include "platform/engine/Light.h"
#include "platform/engine/ParticleEffect.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Transform.h"

namespace render {

namespace {

// A shaft is a little wider than its opening, so that a hole's own wall of the same radius stays in
// front of it.
constexpr float kShaftWidening = 1.01f;
constexpr engine::Color kShaftColor{0.05f, 0.05f, 0.07f, 1.0f};
// Below this alpha a material is taken as see-through and drawn after the solid ones.
constexpr float kOpaqueAlpha = 0.999f;

// Converts by number, so the built-in meshes must have the same values in both enums. Shaft has no
// counterpart and stays behind them.
BatchMesh BatchMeshOf(engine::PrimitiveMesh mesh) {
    return static_cast<BatchMesh>(static_cast<int>(mesh));
}

// A negative determinant: an odd number of axes flipped, so the faces wind the other way round.
bool Mirrors(const Matrix4& m) {
    // Only the upper 3x3 part counts; translation cannot mirror. A scale of (-1, 1, 1) gives -1
    // and mirrors, while (-1, -1, 1) gives 1 and is merely a half turn.
    const float determinant = m.At(0, 0) * (m.At(1, 1) * m.At(2, 2) - m.At(1, 2) * m.At(2, 1)) -
                              m.At(0, 1) * (m.At(1, 0) * m.At(2, 2) - m.At(1, 2) * m.At(2, 0)) +
                              m.At(0, 2) * (m.At(1, 0) * m.At(2, 1) - m.At(1, 1) * m.At(2, 0));
    return determinant < 0.0f;
}

Matrix4 Scaling(engine::Vector3 scale) {
    return Matrix4::TranslationRotationScale({}, engine::Quaternion::Identity(), scale);
}

}  // namespace

void SceneFrame::Gather(const engine::Scene& scene) {
    m_camera.reset();
    m_lightFound = false;
    // Without a directional light in the scene, the defaults of LightView remain: white light
    // straight down.
    m_light = {};
    m_openings.clear();
    m_particles.clear();
    for (MeshBatch& batch : m_batches) {
        // Emptied batches keep their storage for whichever mesh and texture come next.
        batch.instances.clear();
        // Drops this batch's share in the sprite, so that an idle batch does not keep it alive.
        // Mesh and blending stay, as BatchFor reuses a batch only for the same pair.
        batch.texture.reset();
        batch.cutByOpenings = false;
        batch.mirrored = false;
    }
    for (const auto& root : scene.Roots()) {
        Visit(*root, Matrix4{});
    }
    // Must run before the sort, so that the shafts are ordered along with the other solid
    // instances.
    AddShafts();
    if (m_camera) {
        SortNearestFirst(m_camera->position);
    }
}

void SceneFrame::SortNearestFirst(engine::Vector3 eye) {
    const auto distance = [eye](const MeshInstance& instance) {
        // The translation column is the object's origin; its size plays no part. Squared distances
        // give the same order without a square root.
        const engine::Vector3 at{instance.model.At(0, 3), instance.model.At(1, 3), instance.model.At(2, 3)};
        return (at - eye).SquaredLength();
    };
    for (MeshBatch& batch : m_batches) {
        if (!batch.blended) {
            // Stable, so instances at equal distance keep their walk order. Blended batches are
            // left out because the order in which they are painted shows in the result.
            std::stable_sort(batch.instances.begin(), batch.instances.end(),
                             [&distance](const MeshInstance& a, const MeshInstance& b) {
                                 return distance(a) < distance(b);
                             });
        }
    }
}

// Finds the batch already holding this texture, else takes over an empty one of the same mesh and
// blending, else adds one. The caller must add an instance straight away, since an empty batch may
// be given to another texture. The reference lasts only until the next call, which may move the
// batches.
MeshBatch& SceneFrame::BatchFor(BatchMesh mesh, const std::shared_ptr<const engine::Sprite>& texture,
                                bool blended) {
    MeshBatch* unused = nullptr;
    for (MeshBatch& batch : m_batches) {
        if (batch.mesh != mesh || batch.blended != blended) {
            continue;
        }
        if (batch.texture == texture) {
            return batch;
        }
        if (unused == nullptr && batch.instances.empty()) {
            unused = &batch;
        }
    }
    if (unused == nullptr) {
        unused = &m_batches.emplace_back();
        unused->mesh = mesh;
        unused->blended = blended;
    }
    unused->texture = texture;
    return *unused;
}

void SceneFrame::Visit(const engine::SceneObject& object, const Matrix4& parentWorld) {
    if (!object.ActiveSelf()) {
        // Returning here leaves out the children too, whatever their own state.
        return;
    }
    const engine::Transform& transform = object.GetTransform();
    const Matrix4 world =
        parentWorld * Matrix4::TranslationRotationScale(transform.LocalPosition(), transform.LocalRotation(),
                                                        transform.LocalScale());
    for (const auto& component : object.Components()) {
        if (!component->Enabled()) {
            continue;
        }
        if (const auto* mesh = dynamic_cast<const engine::MeshRenderer*>(component.get())) {
            if (!mesh->Visible()) {
                continue;
            }
            const engine::Color color = mesh->GetColor();
            const auto& material = mesh->GetMaterial();
            static const std::shared_ptr<const engine::Sprite> kNoTexture;
            // A mesh without a material and one whose material has no texture both pass null and
            // share a batch. The colour's alpha alone decides on blending; the texture's alpha is
            // not looked at.
            MeshBatch& batch = BatchFor(BatchMeshOf(mesh->Mesh()), material ? material->texture : kNoTexture,
                                        color.a < kOpaqueAlpha);
            // One such instance marks the whole batch. For cutting, params[0] still tells the
            // instances apart.
            batch.cutByOpenings = batch.cutByOpenings || mesh->CutByOpenings();
            batch.mirrored = batch.mirrored || Mirrors(world);
            MeshInstance& instance = batch.instances.emplace_back();
            instance.model = world;
            instance.color = color;
            instance.params[0] = mesh->CutByOpenings() ? 1.0f : 0.0f;
            instance.params[2] = mesh->Mesh() == engine::PrimitiveMesh::Cube ? 1.0f : 0.0f;
        } else if (const auto* sprite = dynamic_cast<const engine::SpriteRenderer*>(component.get())) {
            if (!sprite->Visible() || !sprite->GetSprite()) {
                continue;
            }
            const engine::Sprite& pixels = *sprite->GetSprite();
            // The quad is one unit wide, so the scale is the size itself: 100 pixels at 50 per
            // unit give 2 units.
            const float width = static_cast<float>(pixels.width) / sprite->PixelsPerUnit();
            const float height = static_cast<float>(pixels.height) / sprite->PixelsPerUnit();
            MeshInstance& instance =
                BatchFor(BatchMesh::Quad, sprite->GetSprite(), true).instances.emplace_back();
            instance.model =
                world * Scaling({sprite->FlipX() ? -width : width, sprite->FlipY() ? -height : height, 1.0f});
            instance.color = sprite->GetColor();
            instance.params[1] = 1.0f;
        } else if (const auto* effect = dynamic_cast<const engine::ParticleEffect*>(component.get())) {
            for (const engine::Particle& particle : effect->Particles()) {
                // The share of life left fades the particle: age 1.5 of 2 leaves 0.25, so alpha
                // 0.8 becomes 0.2. A lifetime of zero gives 0 instead of a division by zero, and
                // the clamp covers ages past the end.
                const float life = particle.lifetime > 0.0f ? 1.0f - particle.age / particle.lifetime : 0.0f;
                engine::Color color = particle.color;
                color.a *= engine::Clamp01(life);
                m_particles.push_back({particle.position, particle.size, color});
            }
        } else if (const auto* opening = dynamic_cast<const engine::FloorOpening*>(component.get())) {
            // The object's origin in world space is the centre. Radius and depth are taken as
            // given, without the object's scale.
            m_openings.push_back({world.TransformPoint({}), opening->Radius(), opening->Depth()});
        } else if (const auto* camera = dynamic_cast<const engine::Camera*>(component.get())) {
            // The first camera met serves until one tagged as main replaces it; among several
            // tagged ones the last met wins.
            if (!m_camera || object.CompareTag(engine::Camera::kMainCameraTag)) {
                m_camera = CameraView{transform.Position(), transform.Rotation(), camera->FieldOfView(),
                                      camera->NearClip(),   camera->FarClip(),    camera->BackgroundColor()};
            }
        } else if (const auto* light = dynamic_cast<const engine::Light*>(component.get())) {
            if (!m_lightFound && light->Kind() == engine::LightKind::Directional) {
                m_lightFound = true;
                m_light = {transform.Forward(), light->GetColor(), light->Intensity()};
            }
        }
    }
    for (const auto& child : object.Children()) {
        Visit(*child, world);
    }
}

void SceneFrame::AddShafts() {
    for (const OpeningInstance& opening : m_openings) {
        const float width = opening.radius * kShaftWidening;
        MeshInstance& instance = BatchFor(BatchMesh::Shaft, nullptr, false).instances.emplace_back();
        // The shaft mesh runs from y = 0 to -1, so scaling by the depth puts its floor that far
        // below the centre. It hangs straight down even if the opening's object is turned. Its
        // params stay zero, so it is not itself marked as cut by openings.
        instance.model = Matrix4::TranslationRotationScale(opening.centre, engine::Quaternion::Identity(),
                                                           {width, opening.depth, width});
        instance.color = kShaftColor;
    }
}

}  // namespace render
