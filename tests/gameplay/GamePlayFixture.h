/*
 * Builds a playable scene in code around one GamePlay controller: the hole, a theme, the ads and
 * analytics objects, a canvas with the screens, and the hole's triggers. The constructor registers
 * the component types and creates the physics world on the engine. Build() then creates the
 * objects and sets the controller's links, and StartInHall() adds the first frame, on which the
 * controller enters Hall. The small helpers after that read the outcome from the profile, the
 * analytics events, the screens and the stored preferences.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "ads/Ads.h"
#include "ads/AdsRemoteConfig.h"
#include "analytics/AnalyticsWrapper.h"
#include "core/CoreComponents.h"
#include "core/Game.h"
#include "gameplay/Control.h"
#include "gameplay/GamePlay.h"
#include "gameplay/GameplayComponents.h"
#include "gameplay/HoleTriggers.h"
#include "gameplay/PerfectManager.h"
#include "gameplay/ProjectLayers.h"
#include "gameplay/Stage.h"
#include "gameplay/StageLayout.h"
#include "gameplay/TouchPad.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Engine.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/ParticleEffect.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/TextLabel.h"
#include "platform/engine/Transform.h"
#include "platform/engine/UiImage.h"
#include "platform/engine/UiRect.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/services/EventLogService.h"
#include "platform/services/RemoteConfigService.h"
#include "profile/User.h"
#include "support/AnalyticsEvents.h"
#include "support/EngineFixture.h"
#include "ui/FailScreen.h"
#include "ui/GameScreen.h"
#include "ui/MainScreen.h"
#include "ui/PausePanel.h"
#include "ui/SuccScreen.h"
#include "ui/UiComponents.h"
#include "ui/VibratorManager.h"

namespace gameplaytest {

using engine::SceneObject;
using KaloGame::GamePlay;
using KaloGame::KaloGameState;
using Events = std::vector<nlohmann::json>;

// The controller with every link it needs, on the committed level and theme content.
class GamePlayTest : public testsupport::EngineTest {
protected:
    GamePlayTest() {
        engine::ComponentRegistry& registry = engine->GetComponentRegistry();
        engine::RegisterPhysicsComponents(registry);
        KaloGame::RegisterCoreComponents(registry);
        KaloGame::RegisterGameplayComponents(registry);
        KaloGame::RegisterUiComponents(registry);
        engine::PhysicsSettings physicsSettings;
        // The settings are handed over when the world is created, so the layer matrix has to be
        // filled in before that.
        KaloGame::ApplyProjectLayerMatrix(physicsSettings.layers);
        physics = std::make_unique<engine::PhysicsWorld>(*engine, physicsSettings);
    }

    void TearDown() override {
        // The world was built on a reference to the engine, so it has to be destroyed while the
        // engine still exists.
        physics.reset();
        engine.reset();
    }

    // Builds the scene; the controller wakes (and on the first frame enters Hall) with the profile as stored.
    GamePlay& Build() {
        engine::Scene& s = scene();
        // This local lives until Build() returns, so the batch spans every object and link made
        // below, those of BuildScreens() included.
        const engine::Scene::BuildBatch batch(s);
        SceneObject& hole = s.CreateObject("Hole");
        hole.GetTransform().SetPosition(KaloGame::StageLayout::kHoleStart);
        // Kinematic, so the hole moves by code and not by gravity or contacts.
        auto& body = hole.AddComponent<engine::RigidBody>(engine::RigidBodyDef{.kinematic = true});
        s.CreateObject("AnalyticsWrapper").AddComponent<KaloGame::AnalyticsWrapper>().Settings =
            analyticsSettings;
        // No ad networks unless a test gives some: every request then walks an empty waterfall.
        auto& ads = s.CreateObject("Ads").AddComponent<KaloGame::Ads>();
        ads.AdapterClasses = adapterClasses;
        SceneObject& env = s.CreateObject("Env");
        // Stands for theme 1, which the controller uses as it is for levels 1 to 10. Level 11
        // replaces it with "Scene_2" under the same parent, so it has to be a child of Env.
        SceneObject& theme = s.CreateObject("Scene_1", &env.GetTransform());
        auto& flow = s.CreateObject("GamePlay").AddComponent<GamePlay>();
        // The ad manager takes its level number from the controller, so this link has to wait
        // until the controller exists.
        ads.LevelSource = flow.CurrentLevelSource();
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
        // One effect is enough here: the winning test looks at the front entry only.
        flow.ResultParticles = {&s.CreateObject("Confetti").AddComponent<engine::ParticleEffect>()};
        flow.StageCenterV2 = KaloGame::StageLayout::kStageCenter;
        BuildScreens(flow);
        auto& control = hole.AddComponent<KaloGame::Control>();
        // The same body the controller holds as Hole, so steering and the controller act on one
        // object.
        control.rig = &body;
        control.MovePoint = &s.CreateObject("MovePoint").GetTransform();
        flow.Control = &control;
        // The result is kept in a member so that tests can reach the triggers after Build(); the
        // controller is given the magnet and the counter from it.
        triggers = KaloGame::BuildHoleTriggers(
            s, hole.GetTransform(), engine->GetResources().Load<engine::Template>(KaloGame::kSwallowFxPath));
        flow.Magnite = triggers.magnet;
        flow.StageBottom = triggers.counter;
        return flow;
    }

    // The four screens under a canvas, the play screen with its labels and bar, and what a score
    // increase reaches: the tip manager with the committed tips, the vibration driver, the score tip.
    void BuildScreens(GamePlay& flow) {
        engine::Scene& s = scene();
        SceneObject& canvas = s.CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        engine::Transform& ui = canvas.GetTransform();
        flow.TouchPad = &UiObject("TouchPad", ui).AddComponent<KaloGame::TouchPad>();
        flow.MainScreen = &UiObject("MainScreen", ui).AddComponent<KaloGame::MainScreen>();
        SceneObject& gameObject = UiObject("GameScreen", ui);
        engine::Transform& game = gameObject.GetTransform();
        // Makes each label a child object of its own under the play screen. It captures by
        // reference, so it must not outlive this function.
        const auto label = [&](const char* name) {
            return &UiObject(name, game).AddComponent<engine::TextLabel>();
        };
        auto& screen = gameObject.AddComponent<KaloGame::GameScreen>();
        screen.Score = label("Score");
        screen.CurrLevelNum1 = label("CurrLevelNum1");
        screen.CurrLevelNum2 = label("CurrLevelNum2");
        screen.NextLevelNum1 = label("NextLevelNum1");
        screen.NextLevelNum2 = label("NextLevelNum2");
        screen.ProgressBar = &UiObject("ProgressBar", game).AddComponent<engine::UiImage>();
        flow.GameScreen = &screen;
        flow.SuccScreen = &UiObject("SuccScreen", ui).AddComponent<KaloGame::SuccScreen>();
        flow.FailScreen = &UiObject("FailScreen", ui).AddComponent<KaloGame::FailScreen>();
        flow.PausePanel = &UiObject("PausePanel", ui).AddComponent<KaloGame::PausePanel>();
        flow.ScoreTipTemplate = engine->GetResources().Load<engine::Template>("Tips/ScoreTip");
        flow.SkinRewardTemplate = engine->GetResources().Load<engine::Template>("Popup/SkinReward");

        // The managers made from here on are not linked to the controller, so nothing in the
        // wiring above would show it if one were left out.
        s.CreateObject("VibratorManager").AddComponent<KaloGame::VibratorManager>();
        auto& tips = s.CreateObject("PerfectManager").AddComponent<KaloGame::PerfectManager>();
        tips.TipRoot = &UiObject("TipRoot", ui).GetTransform();
        tips.TipTemplates = {engine->GetResources().Load<engine::Template>("Tips/Tip_Perfect")};
    }

    SceneObject& UiObject(const char* name, engine::Transform& parent) {
        SceneObject& object = scene().CreateObject(name, &parent);
        // The rect is added before the caller adds its label, image or screen, so no object made
        // here goes without one.
        object.AddComponent<engine::UiRect>();
        return object;
    }

    // A stored level, analytics settings or ad networks have to be set before this call, because
    // the build and the first frame read them. A test that has to step in before Hall calls
    // Build() and runs the frame itself.
    GamePlay& StartInHall() {
        GamePlay& flow = Build();
        Frames(1);
        return flow;
    }

    static KaloGame::User& user() { return KaloGame::Game::User(); }
    // Level events only. The ad set-up and the home page report events of kind "design", which
    // would otherwise upset the exact comparisons in the tests.
    static Events Progressions() { return testsupport::EventsOfKind("progression"); }
    // For a handle to a SceneObject this overload is chosen, as a plain function is preferred to
    // an equally good template; the template below goes from a component to its object. Both
    // follow the handle, so it has to be live.
    static bool Active(const engine::Handle<SceneObject>& object) { return object->ActiveSelf(); }
    template <class T>
    static bool Active(const engine::Handle<T>& component) {
        return component->Object().ActiveSelf();
    }
    // Gives -1 when no number was ever written, which sets that case apart from a stored level 1.
    int StoredLevel() { return engine->GetPreferences().GetInt("LevelNum", -1); }

    // Read when the scene is built; the default tuning unless a test says otherwise.
    services::AnalyticsSettings analyticsSettings;
    // The ad manager's networks, read when the scene is built.
    std::vector<KaloGame::Ads::AdapterFactory> adapterClasses;
    std::unique_ptr<engine::PhysicsWorld> physics;
    // Filled in by Build(), so a test must not use it earlier.
    KaloGame::HoleTriggers triggers;
};

}  // namespace gameplaytest
