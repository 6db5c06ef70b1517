/*
 * Checks that a camera shake shows only in the drawn picture and leaves the object's own position
 * as it was. PoseWatch samples the position during rendering and UpdateWatch samples it during
 * component updates, so the two records can be compared frame by frame. The fixture builds the
 * camera, the shake and both watches as members, which makes their order of declaration matter.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/CameraShake.h"
#include "platform/engine/Component.h"
#include "platform/engine/EngineSystem.h"
#include "platform/engine/Transform.h"
#include "support/EngineFixture.h"

namespace {

using engine::Vector3;

// Where the shaken object is while the frame is drawn, and where a component's update sees it.
class PoseWatch final : public engine::EngineSystem {
public:
    PoseWatch(engine::Engine& engine, const engine::Transform& watched)
        : m_engine(engine), m_watched(watched) {
        // Registers itself by reference, so it must not move or be destroyed while the engine
        // still holds it.
        m_engine.AddSystem(*this);
    }
    ~PoseWatch() override { Leave(); }
    // Can be called twice: TearDown calls it while the engine is alive, and the flag then keeps
    // the destructor from using the engine again.
    void Leave() {
        if (m_registered) {
            m_engine.RemoveSystem(*this);
            m_registered = false;
        }
    }
    void OnRender() override { drawn.push_back(m_watched.Position()); }

    std::vector<Vector3> drawn;

private:
    engine::Engine& m_engine;
    const engine::Transform& m_watched;
    bool m_registered = true;
};

class UpdateWatch final : public engine::Component {
public:
    std::vector<Vector3> seen;

protected:
    void Update() override { seen.push_back(GetTransform().Position()); }
};

float Distance(Vector3 a, Vector3 b) {
    return (a - b).Length();
}

class CameraShakeTest : public testsupport::EngineTest {
protected:
    static constexpr Vector3 kRest{1.0f, 15.0f, -13.5f};

    // Runs after the member initialisers below, so the camera already exists, and no frame has yet
    // recorded a pose.
    CameraShakeTest() {
        camera.GetTransform().SetPosition(kRest);
        camera.GetTransform().SetEulerAngles({50.0f, 0.0f, 0.0f});
    }

    engine::SceneObject& camera = scene().CreateObject("Main Camera");
    engine::CameraShake& shake = camera.AddComponent<engine::CameraShake>();
    UpdateWatch& updates = camera.AddComponent<UpdateWatch>();
    PoseWatch draws{*engine, camera.GetTransform()};

    // The watch must leave before the engine it is registered with.
    void TearDown() override {
        draws.Leave();
        EngineTest::TearDown();
    }
};

TEST_F(CameraShakeTest, MovesOnlyWhatIsDrawnSlightlyAndForAsLongAsAsked) {
    Frames(1);
    shake.Shake(0.1f);
    Frames(10);

    // One pose for each frame: the one before the shake and the ten after it. The loop below
    // starts at 1 to leave out the first.
    ASSERT_EQ(draws.drawn.size(), 11u);
    int shaken = 0;
    for (size_t frame = 1; frame < draws.drawn.size(); ++frame) {
        const float offset = Distance(draws.drawn[frame], kRest);
        EXPECT_LE(offset, engine::CameraShake::kDefaultAmplitude * 1.5f) << "frame " << frame;
        shaken += offset > 1e-4f ? 1 : 0;
    }
    // 0.1 s of 0.02 s frames; the last one fades to nothing.
    EXPECT_GE(shaken, 3);
    // 0.1 s covers five frames and the last has faded out, so about four are moved; the bounds
    // allow one either way.
    EXPECT_LE(shaken, 5);
    EXPECT_LT(Distance(draws.drawn.back(), kRest), 1e-5f);
    for (const Vector3 seen : updates.seen) {
        EXPECT_LT(Distance(seen, kRest), 1e-5f);
    }
    EXPECT_LT(Distance(camera.GetTransform().Position(), kRest), 1e-5f);
    EXPECT_FALSE(shake.Shaking());
}

TEST_F(CameraShakeTest, AStrongShakePutsTheCameraBackExactlyWhereItStood) {
    // An off-grid rest and a strong, long shake, where adding and taking off an offset would round.
    const Vector3 rest{0.1f, 15.3f, -13.7f};
    // Before any frame has run, so the updates never see the old rest position and can be compared
    // exactly with the new one.
    camera.GetTransform().SetPosition(rest);
    shake.Shake(0.5f, 0.3f);
    // 0.8 s, well past the 0.5 s shake.
    Frames(40);
    EXPECT_FALSE(shake.Shaking());
    const Vector3 now = camera.GetTransform().Position();
    // Exact comparison on purpose: adding an offset to a float and taking it off again can change
    // the last bit, so the old position has to be put back as it was.
    EXPECT_EQ(now.x, rest.x);
    EXPECT_EQ(now.y, rest.y);
    EXPECT_EQ(now.z, rest.z);
    for (const Vector3 seen : updates.seen) {
        EXPECT_EQ(seen.x, rest.x);
        EXPECT_EQ(seen.z, rest.z);
    }
}

TEST_F(CameraShakeTest, NothingOrANegativeLengthDoesNotShake) {
    shake.Shake(0.0f);
    shake.Shake(-1.0f);
    Frames(3);
    EXPECT_FALSE(shake.Shaking());
    for (const Vector3 drawn : draws.drawn) {
        EXPECT_LT(Distance(drawn, kRest), 1e-6f);
    }
}

}  // namespace
