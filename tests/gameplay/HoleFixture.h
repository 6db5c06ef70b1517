#pragma once

#include <string>

#include "gameplay/GamePlayFixture.h"
#include "gameplay/Magnite.h"
#include "gameplay/StageBottom.h"
#include "gameplay/StageLayout.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"

namespace gameplaytest {

// The controller scene in play, with loose boxes put where a test needs them around the hole.
class HoleTest : public GamePlayTest {
protected:
    static constexpr engine::Vector3 kHole = KaloGame::StageLayout::kHoleStart;
    static constexpr float kCubeSide = 0.5f;

    void SetUp() override {
        flow = &StartInHall();
        flow->Play();
        Frames(1);
    }

    KaloGame::StageBottom& counter() { return *triggers.counter; }
    KaloGame::Magnite& magnet() { return *triggers.magnet; }

    // A level of `cubeNum` cubes as far as the counter is concerned.
    void SetCubeNum(int cubeNum) {
        flow->GetStage()->CubeNum = cubeNum;
        counter().Reset();
    }

    // A box of side kCubeSide with a body made from `body`, at `position` in world space.
    engine::RigidBody& SpawnBox(const std::string& name, const std::string& tag, engine::Vector3 position,
                                int layer = KaloGame::StageLayout::kRestingLayer,
                                const engine::RigidBodyDef& body = {}) {
        SceneObject& box = scene().CreateObject(name);
        box.SetTag(tag);
        box.SetLayer(layer);
        box.GetTransform().SetPosition(position);
        box.GetTransform().SetLocalScale(engine::Vector3::One() * kCubeSide);
        box.AddComponent<engine::MeshRenderer>().SetColor(kBoxColor);
        box.AddComponent<engine::BoxCollider>();
        return box.AddComponent<engine::RigidBody>(body);
    }

    // Where a box sits inside the counter below the hole, `dx` and `dz` off its centre.
    static engine::Vector3 InCounter(float dx = 0.0f, float dz = 0.0f) {
        return {kHole.x + dx, kHole.y + KaloGame::HoleTriggers::kCounterCentreY, kHole.z + dz};
    }

    // Runs frames until `done` holds, at most `limit`; returns whether it did.
    template <class Done>
    bool RunUntil(Done done, int limit = 300) {
        for (int i = 0; i < limit; ++i) {
            if (done()) {
                return true;
            }
            Frames(1);
        }
        return done();
    }

    static constexpr engine::Color kBoxColor{0.2f, 0.7f, 0.3f, 1.0f};
    GamePlay* flow = nullptr;
};

}  // namespace gameplaytest
