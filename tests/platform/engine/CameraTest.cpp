/*
 * Checks the camera's geometry against values worked out by hand: its six view planes, the mapping
 * between world and screen, and the rays cast from screen points. MakeCamera places a camera with
 * a given position and rotation, and the tests then compare its results with points built from
 * that pose. The remaining tests cover the aspect ratio, clamped settings and the choice of the
 * main camera. Screen points carry pixels in x and y, with y growing upwards, and the distance
 * along the view direction in z.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/Camera.h"
#include "platform/engine/Transform.h"
#include "support/EngineFixture.h"

namespace {

using engine::Camera;
using engine::Plane;
using engine::Vector3;

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CameraTest : public testsupport::EngineTest {
protected:
    // Sets the object's name but no tag, so Camera::Main does not find this camera until a test
    // tags it.
    Camera& MakeCamera(Vector3 position, Vector3 eulerDegrees) {
        engine::SceneObject& object = scene().CreateObject("Main Camera");
        object.GetTransform().SetPosition(position);
        object.GetTransform().SetEulerAngles(eulerDegrees);
        return object.AddComponent<Camera>();
    }
};

TEST_F(CameraTest, ViewPlanesOfAnAxisAlignedCameraMatchTheHandDerivedPlanesInOrder) {
    // Looking along +z from the origin with 90 degrees each way: every side plane leans at 45 degrees.
    engine->GetScreen().SetSize(400, 400);
    Camera& camera = MakeCamera({0, 0, 0}, {0, 0, 0});
    camera.SetFieldOfView(90.0f);
    camera.SetClipPlanes(0.5f, 50.0f);

    // The length that makes a 45-degree normal a unit vector, about 0.707.
    const float r = 1.0f / std::sqrt(2.0f);
    const struct {
        size_t index;
        Vector3 normal;
        float distance;
    } expected[] = {
        {Camera::kLeftPlane, {r, 0, r}, 0.0f},   {Camera::kRightPlane, {-r, 0, r}, 0.0f},
        {Camera::kBottomPlane, {0, r, r}, 0.0f}, {Camera::kTopPlane, {0, -r, r}, 0.0f},
        {Camera::kNearPlane, {0, 0, 1}, -0.5f},  {Camera::kFarPlane, {0, 0, -1}, 50.0f},
    };
    const Camera::ViewVolume planes = camera.ViewPlanes();
    for (const auto& plane : expected) {
        SCOPED_TRACE(plane.index);
        ExpectNear(planes[plane.index].normal, plane.normal, 1e-5f);
        EXPECT_NEAR(planes[plane.index].distance, plane.distance, 1e-4f);
    }
}

TEST_F(CameraTest, EachViewPlaneRejectsOnlyThePointsBeyondItsOwnBorder) {
    // Raised and pitched down, as a game camera over a floor.
    Camera& camera = MakeCamera({0, 10, -10}, {45, 30, 0});
    camera.SetClipPlanes(0.3f, 100.0f);
    const engine::Transform& pose = camera.GetTransform();
    // On the view axis between the near clip at 0.3 and the far clip at 100, so it must lie inside
    // all six planes.
    const Vector3 centre = pose.Position() + pose.Forward() * 10.0f;

    const Camera::ViewVolume planes = camera.ViewPlanes();
    for (const Plane& plane : planes) {
        EXPECT_NEAR(plane.normal.Length(), 1.0f, 1e-5f);
        EXPECT_TRUE(plane.IsOnPositiveSide(centre));
    }
    const struct {
        Vector3 point;
        size_t violated;
    } outside[] = {
        {centre - pose.Right() * 1000.0f, Camera::kLeftPlane},
        {centre + pose.Right() * 1000.0f, Camera::kRightPlane},
        {centre - pose.Up() * 1000.0f, Camera::kBottomPlane},
        {centre + pose.Up() * 1000.0f, Camera::kTopPlane},
        {pose.Position() + pose.Forward() * 0.1f, Camera::kNearPlane},
        {pose.Position() + pose.Forward() * 150.0f, Camera::kFarPlane},
    };
    for (const auto& [point, violated] : outside) {
        SCOPED_TRACE(violated);
        for (size_t i = 0; i < planes.size(); ++i) {
            EXPECT_EQ(planes[i].IsOnPositiveSide(point), i != violated) << "plane " << i;
        }
    }
    // The four sides of a perspective view meet at the camera.
    for (size_t side : {Camera::kLeftPlane, Camera::kRightPlane, Camera::kBottomPlane, Camera::kTopPlane}) {
        EXPECT_NEAR(planes[side].SignedDistance(pose.Position()), 0.0f, 1e-4f);
    }
}

TEST_F(CameraTest, WorldToScreenPutsTheViewCentreMidScreenAndTheSideBordersAtTheScreenEdges) {
    Camera& camera = MakeCamera({3, 4, 5}, {20, 40, 0});
    const engine::Transform& pose = camera.GetTransform();
    const float width = static_cast<float>(engine->GetScreen().Width());
    const float height = static_cast<float>(engine->GetScreen().Height());

    ExpectNear(camera.WorldToScreenPoint(pose.Position() + pose.Forward() * 7.0f),
               {width / 2, height / 2, 7.0f});

    // A point on the left plane is on the left screen edge, one on the top plane on the top edge.
    const float slopeY = std::tan(Camera::kDefaultFieldOfView * engine::kDegToRad / 2);
    const float slopeX = slopeY * camera.Aspect();
    const Vector3 onLeft = pose.Position() + pose.Forward() * 10.0f - pose.Right() * (10.0f * slopeX);
    const Vector3 onTop = pose.Position() + pose.Forward() * 10.0f + pose.Up() * (10.0f * slopeY);
    EXPECT_NEAR(camera.WorldToScreenPoint(onLeft).x, 0.0f, 0.05f);
    EXPECT_NEAR(camera.WorldToScreenPoint(onTop).y, height, 0.05f);
    EXPECT_NEAR(camera.ViewPlanes()[Camera::kLeftPlane].SignedDistance(onLeft), 0.0f, 1e-4f);
}

TEST_F(CameraTest, ScreenToWorldAndScreenPointRayInvertWorldToScreen) {
    Camera& camera = MakeCamera({0, 12, -8}, {50, -15, 0});
    const Vector3 worldPoints[] = {{0, 0, 0}, {2.5f, 1, 3}, {-4, 0, 6}, {1, -2, -1}};
    for (const Vector3& world : worldPoints) {
        SCOPED_TRACE(world.x);
        // The z of the result is the depth, which ScreenToWorldPoint needs to find the way back to
        // a single point.
        const Vector3 screen = camera.WorldToScreenPoint(world);
        EXPECT_GT(screen.z, 0.0f);
        ExpectNear(camera.ScreenToWorldPoint(screen), world);

        const engine::Ray ray = camera.ScreenPointToRay({screen.x, screen.y});
        // The ray starts on the near plane, not at the camera's position.
        EXPECT_NEAR(camera.WorldToScreenPoint(ray.origin).z, camera.NearClip(), 1e-4f);
        // The length of the way to the point along the ray. With a unit direction, PointAt lands
        // on the point only if the ray really passes through it.
        const float along = Vector3::Dot(world - ray.origin, ray.direction);
        ExpectNear(ray.PointAt(along), world);
    }
}

TEST_F(CameraTest, AspectFollowsTheScreenSize) {
    Camera& camera = MakeCamera({0, 0, 0}, {0, 0, 0});
    // Changed after the camera was made, so the ratio has to come from the current screen size.
    engine->GetScreen().SetSize(800, 400);
    EXPECT_FLOAT_EQ(camera.Aspect(), 2.0f);
    // With 90 degrees vertically the horizontal half-slope is now 2.
    camera.SetFieldOfView(90.0f);
    // At depth 1 the view reaches 2 to the right, twice the vertical 1, so x = 2 falls on the
    // right edge at pixel 800.
    EXPECT_NEAR(camera.WorldToScreenPoint({2, 0, 1}).x, 800.0f, 0.01f);
}

TEST_F(CameraTest, OutOfRangeSettingsAreClampedAndLogged) {
    Camera& camera = MakeCamera({0, 0, 0}, {0, 0, 0});
    camera.SetFieldOfView(0.0f);
    // Both values are out of range: near rises to its minimum, and far must still end up beyond
    // near.
    camera.SetClipPlanes(-1.0f, -5.0f);
    EXPECT_EQ(camera.FieldOfView(), Camera::kMinFieldOfView);
    EXPECT_EQ(camera.NearClip(), Camera::kMinNearClip);
    EXPECT_GT(camera.FarClip(), camera.NearClip());
    EXPECT_TRUE(log->Contains("field of view of camera 'Main Camera'"));
    EXPECT_TRUE(log->Contains("far clip of camera 'Main Camera'"));
}

TEST_F(CameraTest, MainIsTheActiveCameraTaggedMainCamera) {
    Camera& other = MakeCamera({0, 0, 0}, {0, 0, 0});
    // The object is already called "Main Camera", but the name does not count, only the tag.
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera& main = MakeCamera({0, 0, 0}, {0, 0, 0});
    main.Object().SetTag(std::string(Camera::kMainCameraTag));
    EXPECT_EQ(Camera::Main(), &main);
    main.Object().SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    // The first camera still has the tag but is inactive, so the second one is found.
    other.Object().SetTag(std::string(Camera::kMainCameraTag));
    EXPECT_EQ(Camera::Main(), &other);
}

}  // namespace
