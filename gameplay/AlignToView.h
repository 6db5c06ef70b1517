#pragma once

#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace KaloGame {

// Keeps its object turned the way the camera looks (sprites and tips face the player).
class AlignToView final : public engine::Component {
public:
    // Optional: the main camera is taken and kept when empty.
    engine::Handle<engine::Camera> AlignToCamera;

protected:
    void Update() override;
};

}  // namespace KaloGame
