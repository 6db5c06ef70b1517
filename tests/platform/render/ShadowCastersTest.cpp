/*
 * Checks how a scene is gathered into batches for drawing and when its shadows need drawing again.
 * A test edits the scene, gathers it into the shared SceneFrame, then either reads the batches or
 * asks ShadowCasters whether anything that matters to shadows has changed. Both objects are reused
 * between calls, so results depend on the order of those calls.
 */
#include "platform/render/ShadowCasters.h"

#include <gtest/gtest.h>

#include "platform/engine/Camera.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Transform.h"
#include "platform/render/SceneFrame.h"
#include "support/EngineFixture.h"

namespace {

using engine::Vector3;

class ShadowCastersTest : public testsupport::EngineTest {
protected:
    engine::SceneObject& AddCube(Vector3 position, engine::Color color = engine::Color::White()) {
        engine::SceneObject& cube = scene().CreateObject("Cube");
        cube.GetTransform().SetPosition(position);
        cube.AddComponent<engine::MeshRenderer>(engine::PrimitiveMesh::Cube).SetColor(color);
        return cube;
    }
    // Changed compares with the state of the previous call and remembers the new one, so asking
    // twice about a still scene gives true and then false.
    bool ChangedAfterGather(const render::Matrix4& light = {}) {
        frame.Gather(scene());
        return casters.Changed(frame, light);
    }

    render::SceneFrame frame;
    render::ShadowCasters casters;
};

TEST_F(ShadowCastersTest, AStillSceneKeepsItsShadowsUntilACasterOrTheLightMoves) {
    engine::SceneObject& cube = AddCube({0, 0.5f, 0});
    EXPECT_TRUE(ChangedAfterGather()) << "the first frame";
    EXPECT_FALSE(ChangedAfterGather()) << "nothing moved";

    cube.GetTransform().SetPosition({1, 0.5f, 0});
    EXPECT_TRUE(ChangedAfterGather()) << "a caster moved";
    EXPECT_FALSE(ChangedAfterGather());

    // An alpha of 0.5 makes this cube see-through; a new object alone must not count as a change.
    AddCube({0, 0.5f, 3}, {1, 1, 1, 0.5f});
    EXPECT_FALSE(ChangedAfterGather()) << "a see-through cube casts no shadow";

    // The scene is as before, so the different light matrix is the sole cause.
    EXPECT_TRUE(ChangedAfterGather(render::Matrix4::Orthographic(-1, 1, -1, 1, 0, 10))) << "the light turned";
}

TEST_F(ShadowCastersTest, SolidInstancesAreGatheredNearestTheEyeFirst) {
    engine::SceneObject& camera = scene().CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<engine::Camera>();
    // Added out of order, so the sorted result cannot come from creation order.
    for (const float z : {9.0f, 3.0f, 6.0f}) {
        AddCube({0, 0, z});
    }

    frame.Gather(scene());

    ASSERT_EQ(frame.Batches().size(), 1u);
    const auto& instances = frame.Batches().front().instances;
    ASSERT_EQ(instances.size(), 3u);
    // Row 2, column 3 of the model matrix holds the cube's z position.
    EXPECT_FLOAT_EQ(instances[0].model.At(2, 3), 3.0f);
    EXPECT_FLOAT_EQ(instances[1].model.At(2, 3), 6.0f);
    EXPECT_FLOAT_EQ(instances[2].model.At(2, 3), 9.0f);
}

TEST_F(ShadowCastersTest, ABatchKnowsWhetherAnyInstanceIsCutOrMirrored) {
    AddCube({0, 0, 0});
    frame.Gather(scene());
    ASSERT_EQ(frame.Batches().size(), 1u);
    EXPECT_FALSE(frame.Batches().front().cutByOpenings);
    EXPECT_FALSE(frame.Batches().front().mirrored);

    engine::SceneObject& flipped = AddCube({2, 0, 0});
    // A negative scale on one axis turns the mesh inside out, which is what mirrored records.
    flipped.GetTransform().SetLocalScale({-1, 1, 1});
    flipped.GetComponent<engine::MeshRenderer>()->SetCutByOpenings(true);
    frame.Gather(scene());
    // Both cubes still share one batch, so a single cut or mirrored instance sets the flag for the
    // whole batch.
    ASSERT_EQ(frame.Batches().size(), 1u);
    EXPECT_TRUE(frame.Batches().front().cutByOpenings);
    EXPECT_TRUE(frame.Batches().front().mirrored);
}

}  // namespace
