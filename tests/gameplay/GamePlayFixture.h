#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "analytics/AnalyticsWrapper.h"
#include "core/CoreComponents.h"
#include "core/Game.h"
#include "gameplay/Control.h"
#include "gameplay/GamePlay.h"
#include "gameplay/GameplayComponents.h"
#include "gameplay/HoleTriggers.h"
#include "gameplay/ProjectLayers.h"
#include "gameplay/Stage.h"
#include "gameplay/StageLayout.h"
#include "gameplay/TouchPad.h"
#include "platform/engine/Engine.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/ParticleEffect.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Transform.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "profile/User.h"
#include "support/AnalyticsEvents.h"
#include "support/EngineFixture.h"
#include "support/FreshAnalytics.h"

namespace gameplaytest {

using engine::SceneObject;
using KaloGame::GamePlay;
using KaloGame::KaloGameState;
using Events = std::vector<nlohmann::json>;

// The controller with every link it needs, on the committed level and theme content.
class GamePlayTest : public testsupport::EngineTest {
protected:
    GamePlayTest() {
        KaloGame::Game::ResetForTests();
        GamePlay::Instance.Reset();
        engine::ComponentRegistry& registry = engine->GetComponentRegistry();
        engine::RegisterPhysicsComponents(registry);
        KaloGame::RegisterCoreComponents(registry);
        KaloGame::RegisterGameplayComponents(registry);
        engine::PhysicsSettings physicsSettings;
        KaloGame::ApplyProjectLayerMatrix(physicsSettings.layers);
        physics = std::make_unique<engine::PhysicsWorld>(*engine, physicsSettings);
    }

    void TearDown() override {
        physics.reset();
        engine.reset();
        GamePlay::Instance.Reset();
        KaloGame::Game::ResetForTests();
    }

    // Builds the scene; the controller wakes (and on the first frame enters Hall) with the profile as stored.
    GamePlay& Build() {
        engine::Scene& s = scene();
        const engine::Scene::BuildBatch batch(s);
        SceneObject& hole = s.CreateObject("Hole");
        hole.GetTransform().SetPosition(KaloGame::StageLayout::kHoleStart);
        auto& body = hole.AddComponent<engine::RigidBody>();
        body.SetKinematic(true);
        s.CreateObject("AnalyticsWrapper").AddComponent<KaloGame::AnalyticsWrapper>();
        SceneObject& env = s.CreateObject("Env");
        SceneObject& theme = s.CreateObject("Scene_1", &env.GetTransform());
        auto& flow = s.CreateObject("GamePlay").AddComponent<GamePlay>();
        flow.StageEnvScene = &theme.GetTransform();
        flow.PlaneRender = &s.CreateObject("Plane").AddComponent<engine::MeshRenderer>();
        flow.Hole = &body;
        flow.HoleSkin = &s.CreateObject("HoleSkin", &hole.GetTransform());
        flow.HoleSkinRender = &flow.HoleSkin->AddComponent<engine::SpriteRenderer>();
        flow.HoleTurbo = &s.CreateObject("HoleTurbo", &hole.GetTransform());
        flow.HolePart2 =
            &s.CreateObject("HolePart2", &hole.GetTransform()).AddComponent<engine::MeshRenderer>();
        flow.HolePart4 =
            &s.CreateObject("HolePart4", &hole.GetTransform()).AddComponent<engine::MeshRenderer>();
        flow.SuccessCircleFx =
            &s.CreateObject("Ring", &hole.GetTransform()).AddComponent<engine::ParticleEffect>();
        flow.Circle2 =
            &s.CreateObject("Circle2", &hole.GetTransform()).AddComponent<engine::ParticleEffect>();
        flow.Vortex = &s.CreateObject("Vortex", &hole.GetTransform()).AddComponent<engine::ParticleEffect>();
        flow.ResultParticles = {&s.CreateObject("Confetti").AddComponent<engine::ParticleEffect>()};
        flow.StageCenterV2 = KaloGame::StageLayout::kStageCenter;
        flow.MainScreen = &s.CreateObject("MainScreen");
        flow.GameScreen = &s.CreateObject("GameScreen");
        flow.SuccScreen = &s.CreateObject("SuccScreen");
        flow.FailScreen = &s.CreateObject("FailScreen");
        flow.TouchPad = &s.CreateObject("TouchPad").AddComponent<KaloGame::TouchPad>();
        auto& control = hole.AddComponent<KaloGame::Control>();
        control.rig = &body;
        control.MovePoint = &s.CreateObject("MovePoint").GetTransform();
        flow.Control = &control;
        triggers = KaloGame::BuildHoleTriggers(
            s, hole.GetTransform(), engine->GetResources().Load<engine::Template>(KaloGame::kSwallowFxPath));
        flow.Magnite = triggers.magnet;
        flow.StageBottom = triggers.counter;
        return flow;
    }

    GamePlay& StartInHall() {
        GamePlay& flow = Build();
        Frames(1);
        return flow;
    }

    static KaloGame::User& user() { return KaloGame::Game::User(); }
    static Events Progressions() { return testsupport::EventsOfKind("progression"); }
    static bool Active(const engine::Handle<SceneObject>& object) { return object->ActiveSelf(); }
    static bool Active(const engine::Handle<KaloGame::TouchPad>& pad) { return pad->Object().ActiveSelf(); }
    int StoredLevel() { return engine->GetPreferences().GetInt("LevelNum", -1); }

    std::unique_ptr<engine::PhysicsWorld> physics;
    KaloGame::HoleTriggers triggers;
    testsupport::FreshAnalytics analytics;
};

}  // namespace gameplaytest
