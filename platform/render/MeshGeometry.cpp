/*
 * Builds the vertex and index lists of the built-in shapes in code. A Builder gathers one
 * geometry: its shape methods append vertices first and then triangles that index from the first
 * vertex they added, so several pieces can follow one another in the same lists. BuildPrimitive
 * and BuildShaft choose the pieces and sizes, then move the result out with Take, which has to be
 * the last call on a builder.
 */
#include "platform/render/MeshGeometry.h"

#include <cmath>

namespace render {

namespace {

using engine::kPi;
using engine::Vector3;

// Enough sides that a cut disc of the same radius leaves no visible rim between the faces.
constexpr int kRoundSides = 48;
constexpr int kSphereRings = 16;

class Builder {
public:
    uint32_t Vertex(Vector3 position, Vector3 normal, float u, float v) {
        m_geometry.vertices.push_back(
            {{position.x, position.y, position.z}, {normal.x, normal.y, normal.z}, {u, v}});
        return static_cast<uint32_t>(m_geometry.vertices.size() - 1);
    }
    void Triangle(uint32_t a, uint32_t b, uint32_t c) {
        m_geometry.indices.insert(m_geometry.indices.end(), {a, b, c});
    }
    // The corners must come in order round the edge, since the quad is split along the diagonal
    // from `a` to `c`.
    void QuadFace(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    // A flat square face centred at `centre`, spanned by the half-extents `u` and `v`.
    void Face(Vector3 centre, Vector3 u, Vector3 v, Vector3 normal) {
        const uint32_t first = Vertex(centre - u - v, normal, 0, 0);
        Vertex(centre + u - v, normal, 1, 0);
        Vertex(centre + u + v, normal, 1, 1);
        Vertex(centre - u + v, normal, 0, 1);
        QuadFace(first, first + 1, first + 2, first + 3);
    }
    // A disc of `radius` at height `y` facing along `normalY` (+1 up, -1 down).
    void Disc(float y, float radius, float normalY) {
        const uint32_t centre = Vertex({0, y, 0}, {0, normalY, 0}, 0.5f, 0.5f);
        // The rim gets 49 vertices for 48 sides: the last one repeats the position of the first,
        // so the triangle at i = 47 can use centre + 49 without wrapping round.
        for (int i = 0; i <= kRoundSides; ++i) {
            const float angle = 2.0f * kPi * static_cast<float>(i) / kRoundSides;
            const float c = std::cos(angle);
            const float s = std::sin(angle);
            Vertex({radius * c, y, radius * s}, {0, normalY, 0}, 0.5f + 0.5f * c, 0.5f + 0.5f * s);
        }
        for (uint32_t i = 0; i < kRoundSides; ++i) {
            Triangle(centre, centre + 1 + i, centre + 2 + i);
        }
    }
    // A tube wall of `radius` from `bottom` to `top`; `inward` turns the normals to face the axis.
    void Tube(float radius, float bottom, float top, bool inward) {
        const uint32_t first = static_cast<uint32_t>(m_geometry.vertices.size());
        for (int i = 0; i <= kRoundSides; ++i) {
            const float u = static_cast<float>(i) / kRoundSides;
            const float angle = 2.0f * kPi * u;
            const Vector3 out{std::cos(angle), 0, std::sin(angle)};
            // Only the normals turn; positions and triangle order are the same for both kinds of
            // wall.
            const Vector3 normal = inward ? -out : out;
            Vertex({radius * out.x, bottom, radius * out.z}, normal, u, 0);
            Vertex({radius * out.x, top, radius * out.z}, normal, u, 1);
        }
        for (uint32_t i = 0; i < kRoundSides; ++i) {
            // Vertices lie in pairs, bottom then top, so column i starts at first + 2 * i. The
            // 49th column closes the tube with u = 1; sharing the first column instead would run
            // the texture backwards across the last side.
            const uint32_t a = first + 2 * i;
            QuadFace(a, a + 2, a + 3, a + 1);
        }
    }
    // Rings of a sphere of `radius` between the latitudes `fromLat` and `toLat` (radians, -pi/2 at the
    // bottom), its centre lifted by `lift`.
    void SphereBand(float radius, float fromLat, float toLat, int rings, float lift) {
        const uint32_t first = static_cast<uint32_t>(m_geometry.vertices.size());
        for (int ring = 0; ring <= rings; ++ring) {
            // `rings` must be at least 1, or this divides zero by zero.
            const float t = static_cast<float>(ring) / static_cast<float>(rings);
            const float lat = fromLat + (toLat - fromLat) * t;
            for (int i = 0; i <= kRoundSides; ++i) {
                const float u = static_cast<float>(i) / kRoundSides;
                const float angle = 2.0f * kPi * u;
                const Vector3 normal{std::cos(lat) * std::cos(angle), std::sin(lat),
                                     std::cos(lat) * std::sin(angle)};
                Vertex(normal * radius + Vector3{0, lift, 0}, normal, u, t);
            }
        }
        // One ring of vertices holds 49 entries, the seam counted twice, so a + stride is the
        // vertex straight above `a` in the next ring. The full sphere has 17 such rings, 833
        // vertices.
        const uint32_t stride = kRoundSides + 1;
        for (uint32_t ring = 0; ring < static_cast<uint32_t>(rings); ++ring) {
            for (uint32_t i = 0; i < kRoundSides; ++i) {
                const uint32_t a = first + ring * stride + i;
                QuadFace(a, a + stride, a + stride + 1, a + 1);
            }
        }
    }
    MeshGeometry Take() { return std::move(m_geometry); }

private:
    MeshGeometry m_geometry;
};

}  // namespace

MeshGeometry BuildPrimitive(engine::PrimitiveMesh mesh) {
    Builder builder;
    constexpr float h = 0.5f;
    switch (mesh) {
        case engine::PrimitiveMesh::Cube:
            for (const Vector3 axis : {Vector3::Right(), Vector3::Up(), Vector3::Forward()}) {
                // `u` must not be parallel to `axis`, or the cross product below would be zero and
                // the face would collapse; hence the other choice for the up axis.
                const Vector3 u = axis == Vector3::Up() ? Vector3::Forward() : Vector3::Up();
                const Vector3 v = Vector3::Cross(axis, u);
                builder.Face(axis * h, u * h, v * h, axis);
                // Swapping `u` and `v` reverses the corner order together with the normal. The six
                // faces share no vertices, 24 in all, because a corner needs a different normal on
                // each face.
                builder.Face(-axis * h, v * h, u * h, -axis);
            }
            break;
        case engine::PrimitiveMesh::Sphere:
            builder.SphereBand(h, -kPi / 2, kPi / 2, kSphereRings, 0.0f);
            break;
        case engine::PrimitiveMesh::Cylinder:
            builder.Tube(h, -1.0f, 1.0f, false);
            builder.Disc(1.0f, h, 1.0f);
            builder.Disc(-1.0f, h, -1.0f);
            break;
        case engine::PrimitiveMesh::Capsule:
            // The wall covers y from -0.5 to 0.5 and each half sphere is shifted by 0.5, so the
            // capsule is 2 high. At latitude 0 the bands meet the wall with the same radius and
            // level normals, which hides the joint.
            builder.Tube(h, -h, h, false);
            builder.SphereBand(h, 0.0f, kPi / 2, kSphereRings / 2, h);
            builder.SphereBand(h, -kPi / 2, 0.0f, kSphereRings / 2, -h);
            break;
        case engine::PrimitiveMesh::Plane:
            // Ten by ten units. `v` points backward, so texture corner (0, 0) lies at the left of
            // the forward edge.
            builder.Face({}, Vector3::Right() * 5.0f, Vector3::Forward() * -5.0f, Vector3::Up());
            break;
        case engine::PrimitiveMesh::Quad:
            builder.Face({}, Vector3::Right() * h, Vector3::Up() * h, -Vector3::Forward());
            break;
    }
    return builder.Take();
}

MeshGeometry BuildShaft() {
    Builder builder;
    // Radius and depth are both 1, so that SceneFrame::AddShafts can use an opening's measures
    // directly as the scale.
    builder.Tube(1.0f, -1.0f, 0.0f, true);
    builder.Disc(-1.0f, 1.0f, 1.0f);
    return builder.Take();
}

}  // namespace render
