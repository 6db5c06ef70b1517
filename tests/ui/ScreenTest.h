#pragma once

#include <string>
#include <vector>

#include "gameplay/GamePlayFixture.h"
#include "gameplay/StageBottom.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/services/DeviceBridge.h"

namespace uitest {

// The controller scene with its screens, in play on the stored level.
class ScreenTest : public gameplaytest::GamePlayTest {
protected:
    KaloGame::GamePlay& StartPlaying() {
        KaloGame::GamePlay& started = StartInHall();
        started.Play();
        Frames(1);
        return started;
    }

    // A counted cube, as the counter below the floor scores it.
    void ScoreACube(KaloGame::GamePlay& flow) { flow.StageBottom->CubeAdd(); }

    static std::vector<engine::SceneObject*> ScoreTips(const KaloGame::GamePlay& flow) {
        std::vector<engine::SceneObject*> tips;
        for (const auto& child : flow.GameScreen->Object().Children()) {
            if (child->Name() == "ScoreTip") {
                tips.push_back(child.get());
            }
        }
        return tips;
    }

    static float ScoreScale(const KaloGame::GamePlay& flow) {
        return flow.GameScreen->Score->GetTransform().LocalScale().x;
    }

    uint64_t Vibrations() const { return services::DeviceBridge::Instance().Vibrator().Calls().Total(); }
};

}  // namespace uitest
