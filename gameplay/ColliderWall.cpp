#include "gameplay/ColliderWall.h"

namespace KaloGame {

namespace {
// Turns the wall so that its local x axis is the plane's inward normal, and puts it at the camera.
void FitToPlane(engine::Transform& wall, const engine::Plane& plane, engine::Vector3 cameraPosition) {
    wall.SetRotation(engine::Quaternion::FromToRotation(engine::Vector3::Right(), plane.normal));
    wall.SetPosition(cameraPosition);
}
}  // namespace

void ColliderWall::Start() {
    const auto planes = Camera->ViewPlanes();
    const engine::Vector3 cameraPosition = Camera->GetTransform().Position();
    FitToPlane(*WallRight, planes[engine::Camera::kRightPlane], cameraPosition);
    FitToPlane(*WallLeft, planes[engine::Camera::kLeftPlane], cameraPosition);
}

}  // namespace KaloGame
