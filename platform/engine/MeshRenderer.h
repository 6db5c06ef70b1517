#pragma once

#include <memory>
#include <optional>

#include "platform/engine/Assets.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {

// The built-in meshes, centred on the object's origin, in local units before scaling:
// Cube 1 on each side; Sphere 1 across; Cylinder and Capsule 1 across and 2 tall along y;
// Plane 10 by 10 in x-z facing +y; Quad 1 by 1 in x-y facing -z.
enum class PrimitiveMesh { Cube, Sphere, Cylinder, Capsule, Plane, Quad };

// Draws one built-in mesh with a material. What the renderer reads; it changes nothing by itself.
class MeshRenderer final : public Component {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(PrimitiveMesh mesh, std::shared_ptr<const Material> material = nullptr)
        : m_mesh(mesh), m_material(std::move(material)) {}

    PrimitiveMesh Mesh() const { return m_mesh; }
    void SetMesh(PrimitiveMesh mesh) { m_mesh = mesh; }

    // Materials are shared between renderers; a tint for this renderer alone goes through SetColor.
    const std::shared_ptr<const Material>& GetMaterial() const { return m_material; }
    void SetMaterial(std::shared_ptr<const Material> material) { m_material = std::move(material); }

    // The colour drawn: this renderer's override, else the material's, else white.
    Color GetColor() const;
    void SetColor(Color color) { m_colorOverride = color; }
    void ClearColorOverride() { m_colorOverride.reset(); }

    bool Visible() const { return m_visible; }
    void SetVisible(bool visible) { m_visible = visible; }

    // A floor that the FloorOpening discs are cut out of.
    bool CutByOpenings() const { return m_cutByOpenings; }
    void SetCutByOpenings(bool cut) { m_cutByOpenings = cut; }

private:
    PrimitiveMesh m_mesh = PrimitiveMesh::Cube;
    std::shared_ptr<const Material> m_material;
    std::optional<Color> m_colorOverride;
    bool m_visible = true;
    bool m_cutByOpenings = false;
};

}  // namespace engine
