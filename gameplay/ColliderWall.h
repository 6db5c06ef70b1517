#pragma once

#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Transform.h"

namespace KaloGame {

// Stands the two side walls along the left and right edges of the camera's view, once, so loose
// objects stay in sight.
class ColliderWall final : public engine::Component {
public:
    engine::Handle<engine::Transform> WallLeft;
    engine::Handle<engine::Transform> WallRight;
    engine::Handle<engine::Camera> Camera;

protected:
    void Start() override;
};

}  // namespace KaloGame
