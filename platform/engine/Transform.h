#pragma once

#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {

// Position, rotation and scale of a scene object relative to its parent. Every object has exactly
// one, created with it; the object hierarchy itself lives on SceneObject.
class Transform final : public Component {
public:
    Vector3 LocalPosition() const { return m_localPosition; }
    Quaternion LocalRotation() const { return m_localRotation; }
    Vector3 LocalScale() const { return m_localScale; }
    Vector3 LocalEulerAngles() const { return m_localRotation.EulerAngles(); }
    void SetLocalPosition(Vector3 position);
    void SetLocalRotation(Quaternion rotation);
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }
    void SetLocalScale(Vector3 scale);

    Vector3 Position() const;
    Quaternion Rotation() const;
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    // Product of the scales up the hierarchy; exact while no rotated parent scales non-uniformly.
    Vector3 LossyScale() const;
    void SetPosition(Vector3 position);
    void SetRotation(Quaternion rotation);
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }

    Vector3 Right() const { return Rotation() * Vector3::Right(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }
    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }

    enum class Space { Self, World };
    // Moves by `offset`, read along this transform's own axes (Self) or the world's.
    void Translate(Vector3 offset, Space space = Space::Self);
    void Rotate(Vector3 eulerDegrees, Space space = Space::Self);

    Vector3 TransformPoint(Vector3 localPoint) const;
    Vector3 InverseTransformPoint(Vector3 worldPoint) const;
    Vector3 TransformDirection(Vector3 localDirection) const { return Rotation() * localDirection; }

    Transform* Parent() const;
    // Keeps the world pose by default, as a re-parented object usually should not jump.
    void SetParent(Transform* parent, bool keepWorldPose = true);
    int ChildCount() const;
    Transform* GetChild(int index) const;
    // Finds a descendant by a name path such as "Hole/Circle2"; inactive children count.
    Transform* Find(std::string_view path) const;

    // Bumped on every change to this transform; physics reads it to notice moves made by game code.
    uint32_t ChangeStamp() const { return m_changeStamp; }

private:
    Vector3 m_localPosition{};
    Quaternion m_localRotation{};
    Vector3 m_localScale = Vector3::One();
    uint32_t m_changeStamp = 0;

    void MarkChanged();
};

}  // namespace engine
