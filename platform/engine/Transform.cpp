/*
 * Stores a pose relative to the parent and derives the world pose on demand by walking up the
 * parent chain, with no cached world values. The world setters convert into the parent's space and
 * go through the local setters, which raise the change stamp of the whole subtree. A write to
 * m_localPosition, m_localRotation or m_localScale must therefore be followed by MarkChanged.
 */
#include "platform/engine/Transform.h"

#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"

namespace engine {

namespace {
// A zero divisor gives 0 instead of infinity or NaN: (6, 4, 5) by (2, 0, 5) is (3, 0, 1).
Vector3 SafeDivide(Vector3 v, Vector3 by) {
    auto divide = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
    return {divide(v.x, by.x), divide(v.y, by.y), divide(v.z, by.z)};
}
}  // namespace

// Descendants are included because their world poses depend on this one, so a change costs time in
// proportion to the subtree.
void Transform::MarkChanged() {
    ++m_changeStamp;
    for (const auto& child : Object().Children()) {
        child->GetTransform().MarkChanged();
    }
}

void Transform::SetLocalPosition(Vector3 position) {
    m_localPosition = position;
    MarkChanged();
}

void Transform::SetLocalRotation(Quaternion rotation) {
    // Normalizing here keeps rounding errors from building up over repeated Rotate calls.
    m_localRotation = rotation.Normalized();
    MarkChanged();
}

void Transform::SetLocalScale(Vector3 scale) {
    m_localScale = scale;
    MarkChanged();
}

Transform* Transform::Parent() const {
    SceneObject* parent = Object().Parent();
    return parent != nullptr ? &parent->GetTransform() : nullptr;
}

Vector3 Transform::Position() const {
    const Transform* parent = Parent();
    return parent != nullptr ? parent->TransformPoint(m_localPosition) : m_localPosition;
}

Quaternion Transform::Rotation() const {
    const Transform* parent = Parent();
    return parent != nullptr ? parent->Rotation() * m_localRotation : m_localRotation;
}

// Multiplies axis by axis and ignores rotation, so it is only approximate when a rotated child
// sits under a non-uniformly scaled parent.
Vector3 Transform::LossyScale() const {
    const Transform* parent = Parent();
    return parent != nullptr ? Vector3::Scale(parent->LossyScale(), m_localScale) : m_localScale;
}

void Transform::SetPosition(Vector3 position) {
    const Transform* parent = Parent();
    SetLocalPosition(parent != nullptr ? parent->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(Quaternion rotation) {
    const Transform* parent = Parent();
    // World rotation is parent * local, so the parent's inverse must be multiplied on the left.
    SetLocalRotation(parent != nullptr ? parent->Rotation().Inverse() * rotation : rotation);
}

void Transform::Translate(Vector3 offset, Space space) {
    // The offset is rotated but not scaled: a step of 1 is one world unit whatever the object's
    // scale.
    const Vector3 worldOffset = space == Space::Self ? Rotation() * offset : offset;
    SetPosition(Position() + worldOffset);
}

void Transform::Rotate(Vector3 eulerDegrees, Space space) {
    const Quaternion turn = Quaternion::Euler(eulerDegrees);
    if (space == Space::Self) {
        // Multiplying on the right turns about the object's own axes; the world case multiplies on
        // the left.
        SetLocalRotation(m_localRotation * turn);
    } else {
        SetRotation(turn * Rotation());
    }
}

Vector3 Transform::TransformPoint(Vector3 localPoint) const {
    // Scale first, then rotation, then position: at (10, 0, 0) with scale 2 and no rotation, (1,
    // 0, 0) becomes (12, 0, 0).
    return Position() + Rotation() * Vector3::Scale(LossyScale(), localPoint);
}

// Undoes TransformPoint in reverse order. On an axis of zero scale the original coordinate is lost
// and comes back as 0.
Vector3 Transform::InverseTransformPoint(Vector3 worldPoint) const {
    return SafeDivide(Rotation().Inverse() * (worldPoint - Position()), LossyScale());
}

void Transform::SetParent(Transform* parent, bool keepWorldPose) {
    // The world pose must be read before Reparent, since afterwards it would be computed through
    // the new parent.
    const Vector3 position = Position();
    const Quaternion rotation = Rotation();
    const Vector3 scale = LossyScale();
    Object().GetScene().Reparent(Object(), parent != nullptr ? &parent->Object() : nullptr);
    if (keepWorldPose) {
        SetPosition(position);
        SetRotation(rotation);
        const Transform* newParent = Parent();
        // A world scale of 6 under a parent scaled by 3 becomes a local scale of 2.
        SetLocalScale(newParent != nullptr ? SafeDivide(scale, newParent->LossyScale()) : scale);
    } else {
        // The local values stay the same, but the world pose may differ under the new parent; the
        // other branch raises the stamp through its setters.
        MarkChanged();
    }
}

int Transform::ChildCount() const {
    return static_cast<int>(Object().Children().size());
}

Transform* Transform::GetChild(int index) const {
    const auto& children = Object().Children();
    if (index < 0 || index >= static_cast<int>(children.size())) {
        return nullptr;
    }
    return &children[static_cast<size_t>(index)]->GetTransform();
}

// Descends one child name per segment and gives null as soon as one is not found. An empty path
// also gives null, as the starting object does not count as a result.
Transform* Transform::Find(std::string_view path) const {
    const SceneObject* current = &Object();
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        current = current->FindChild(name);
        if (current == nullptr) {
            return nullptr;
        }
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return current == &Object() ? nullptr : &current->GetTransform();
}

}  // namespace engine
