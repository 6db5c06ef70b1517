/*
 * Copies the camera's rotation each update, so the object parallels the view instead of aiming at
 * the camera's position.
 */
#include "gameplay/AlignToView.h"

#include "platform/engine/Transform.h"

namespace KaloGame {

void AlignToView::Update() {
    if (!AlignToCamera) {
        AlignToCamera = engine::Camera::Main();
    }
    GetTransform().SetRotation(AlignToCamera->GetTransform().Rotation());
}

}  // namespace KaloGame
