#include "app/MainScene.h"

#include <string_view>
#include <utility>
#include <vector>

#include "ads/Ads.h"
#include "ads/AdsRemoteConfig.h"
#include "ads/BannerAd.h"
#include "ads/networks/AdNetworks.h"
#include "analytics/Analysis.h"
#include "analytics/AnalyticsWrapper.h"
#include "app/ConfigPaths.h"
#include "app/GameComponents.h"
#include "app/Options.h"
#include "app/ScreenLayouts.h"
#include "core/Consent.h"
#include "core/Game.h"
#include "gameplay/ColliderWall.h"
#include "gameplay/Control.h"
#include "gameplay/DragHint.h"
#include "gameplay/GamePlay.h"
#include "gameplay/HoleTriggers.h"
#include "gameplay/LevelManager.h"
#include "gameplay/PerfectManager.h"
#include "gameplay/ProjectLayers.h"
#include "gameplay/RingWalls.h"
#include "gameplay/StageLayout.h"
#include "gameplay/StageView.h"
#include "gameplay/Theme.h"
#include "gameplay/TouchPad.h"
#include "platform/engine/Camera.h"
#include "platform/engine/CameraShake.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FloorOpening.h"
#include "platform/engine/Light.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/ParticleEffect.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Screen.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Transform.h"
#include "platform/engine/UiImage.h"
#include "platform/engine/UiPointerRouter.h"
#include "platform/engine/UiRect.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/UiThreadPump.h"
#include "platform/services/adnetworks/AdScreenPointer.h"
#include "profile/User.h"
#include "ui/AudioManager.h"
#include "ui/ConsentPanel.h"
#include "ui/FailScreen.h"
#include "ui/GameScreen.h"
#include "ui/MainScreen.h"
#include "ui/PausePanel.h"
#include "ui/SuccScreen.h"
#include "ui/UIBanner.h"
#include "ui/VibratorManager.h"

namespace app {

namespace {

using engine::Vector3;
namespace layout = KaloGame::StageLayout;

// A pale sky behind the scenery; distant ground fades into it.
constexpr engine::Color kSkyColor{0.70f, 0.86f, 0.96f, 1.0f};
constexpr Vector3 kLightAngles{50.0f, -30.0f, 0.0f};
// The floor slab: wide enough for the play area and the scenery's edge. What is drawn of the floor covers
// the themes' ground.
constexpr Vector3 kFloorSize{14.0f, layout::kFloorThickness, 20.0f};
constexpr float kPlaneMeshSide = 10.0f;
constexpr KaloGame::RingWalls kFence{.sides = 24,
                                     .innerRadius = layout::kFenceRadius,
                                     .thickness = 0.5f,
                                     .bottom = 0.0f,
                                     .top = layout::kFenceHeight,
                                     .layer = layout::kStageWallLayer};
constexpr float kHoleRimDiameter = 2.0f * layout::kHoleRimRadius;
constexpr float kHoleRimHeight = 0.02f;
// How far down the dark of the hole's shaft reaches below the mouth.
constexpr float kHoleShaftDepth = 3.0f;
// The skin's picture lies down in the shaft, as the hole's bottom: over the mouth it would hide what
// drops in.
constexpr float kHoleSkinDepth = -0.8f;
constexpr const char* kTipTemplates[] = {"Tips/Tip_Perfect", "Tips/Tip_Great", "Tips/Tip_Amazing"};
constexpr const char* kScoreTipTemplate = "Tips/ScoreTip";
constexpr const char* kSkinRewardTemplate = "Popup/SkinReward";
// Portrait, as the phone is held; the tip templates are laid out for it.
constexpr engine::Vector2 kCanvasResolution = engine::Canvas::kDefaultReferenceResolution;
// Behind the banner when the tuning asks for a backdrop: a calm grey that no banner creative uses.
constexpr engine::Color kBannerBackdropColor{0.16f, 0.17f, 0.2f, 1.0f};
// Thin across their local x axis, tall and deep enough to span the whole view edge.
constexpr Vector3 kWallSize{0.2f, 60.0f, 60.0f};

engine::SceneObject& Create(engine::Scene& scene, const char* name, engine::Transform* parent = nullptr,
                            Vector3 position = {}) {
    engine::SceneObject& object = scene.CreateObject(name, parent);
    object.GetTransform().SetLocalPosition(position);
    return object;
}

engine::ParticleEffect& AddEffect(engine::SceneObject& object, int burst, engine::Color color, bool looping) {
    engine::ParticleSettings settings;
    settings.looping = looping;
    settings.playOnEnable = looping;
    settings.startColor = color;
    settings.startLifetime = 0.8f;
    settings.startSpeed = 2.5f;
    settings.startSize = 0.15f;
    settings.bursts = {{0.0f, burst}};
    return object.AddComponent<engine::ParticleEffect>(settings);
}

// A UI object that covers the canvas.
engine::SceneObject& CreateLayer(engine::Scene& scene, const char* name, engine::Transform& canvas) {
    engine::SceneObject& layer = Create(scene, name, &canvas);
    auto& rect = layer.AddComponent<engine::UiRect>();
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({});
    return layer;
}

// The user's config file, then --tuning: the later file wins. Where the event log and the default tuning
// live the wrapper takes from the engine.
services::AnalyticsSettings AnalyticsSettingsFor(const Options& options) {
    services::AnalyticsSettings settings;
    for (services::TuningSource source :
         {services::TuningSource{"user config", DefaultTuningOverride(options.configDirectory)},
          services::TuningSource{"--tuning file", options.tuningFile}}) {
        if (!source.file.empty()) {
            settings.tuningOverrides.push_back(std::move(source));
        }
    }
    settings.seed = options.seed.value_or(0);
    return settings;
}

// Where the device is (the country the ad orders use) and what the profile holds of the player's answer;
// the screens, ads and analytics read it as they wake.
void ConfigureConsent(engine::Engine& engine) {
    const KaloGame::ConsentCountries countries = KaloGame::ConsentCountries::Load(engine.GetResources());
    KaloGame::Consent::Instance().Configure(countries.RegionOf(KaloGame::AdsRemoteConfig::GetISOCode()),
                                            engine.GetPreferences(), KaloGame::ConsentPanel::kPanelVersion);
}

engine::Camera& BuildCamera(engine::Scene& scene) {
    engine::SceneObject& camera = Create(scene, "Main Camera");
    camera.SetTag("MainCamera");
    auto& view = camera.AddComponent<engine::Camera>();
    KaloGame::StageView::FrameStage(view);
    view.SetBackgroundColor(kSkyColor);
    // What a vibration looks like on a screen that cannot buzz.
    camera.AddComponent<engine::CameraShake>();

    engine::SceneObject& light = Create(scene, "Directional Light");
    light.GetTransform().SetEulerAngles(kLightAngles);
    light.AddComponent<engine::Light>(engine::LightKind::Directional);
    return view;
}

// The floor slab with its fence, and the scenery of the first theme around it, which the flow replaces
// when the level asks.
void BuildFloor(engine::Engine& engine, KaloGame::GamePlayLinks& links) {
    engine::Scene& scene = engine.GetScene();
    engine::SceneObject& floor = Create(scene, "Plane");
    floor.SetLayer(layout::kFloorLayer);
    constexpr float kFloorScale = layout::kGroundSide / kPlaneMeshSide;
    floor.GetTransform().SetLocalScale({kFloorScale, 1.0f, kFloorScale});
    auto& floorRenderer = floor.AddComponent<engine::MeshRenderer>(engine::PrimitiveMesh::Plane);
    floorRenderer.SetCutByOpenings(true);
    engine::SceneObject& floorSlab =
        Create(scene, "FloorSlab", nullptr, {0.0f, layout::kFloorTop - 0.5f * kFloorSize.y, 0.0f});
    floorSlab.SetLayer(layout::kFloorLayer);
    floorSlab.AddComponent<engine::BoxCollider>(engine::ColliderDef{.size = kFloorSize});
    engine::SceneObject& fence = Create(scene, "StageFence", nullptr,
                                        {layout::kStageCenter.x, layout::kFloorTop, layout::kStageCenter.y});
    KaloGame::BuildRingWalls(scene, fence.GetTransform(), "FenceWall", kFence);

    engine::SceneObject& environment = Create(scene, "Env");
    links.PlaneRender = &floorRenderer;
    links.StageEnvScene = KaloGame::ApplyTheme(engine, KaloGame::LevelManager::kFirstTheme,
                                               &environment.GetTransform(), floorRenderer);
}

// The hole: its kinematic body and mouth, the rim and wall, the skin, its effects and its triggers with
// the magnet and the counter.
void BuildHole(engine::Engine& engine, KaloGame::GamePlayLinks& links) {
    engine::Scene& scene = engine.GetScene();
    engine::SceneObject& hole = Create(scene, "Hole", nullptr, layout::kHoleStart);
    hole.SetLayer(layout::kHoleRimLayer);
    // Without friction, what drops in slides down the shaft instead of being carried along by its walls.
    auto& holeBody = hole.AddComponent<engine::RigidBody>(
        engine::RigidBodyDef{.friction = 0.0f, .useGravity = false, .kinematic = true});
    auto& mouth = hole.AddComponent<engine::FloorOpening>();
    mouth.SetRadius(layout::kHoleMouthRadius);
    mouth.SetDepth(kHoleShaftDepth);
    engine::Transform& holeTransform = hole.GetTransform();
    engine::SceneObject& part2 = Create(scene, "HolePart2", &holeTransform, {0.0f, kHoleRimHeight, 0.0f});
    part2.GetTransform().SetLocalScale({kHoleRimDiameter, kHoleRimHeight, kHoleRimDiameter});
    auto& part2Renderer = part2.AddComponent<engine::MeshRenderer>(engine::PrimitiveMesh::Cylinder);
    // The rim is the ring left round the mouth, the wall the mouth's own edge going down.
    part2Renderer.SetCutByOpenings(true);
    engine::SceneObject& part4 = Create(scene, "HolePart4", &holeTransform, {0.0f, -0.5f, 0.0f});
    part4.GetTransform().SetLocalScale(
        {2.0f * layout::kHoleMouthRadius, 0.5f, 2.0f * layout::kHoleMouthRadius});
    auto& part4Renderer = part4.AddComponent<engine::MeshRenderer>(engine::PrimitiveMesh::Cylinder);
    part4Renderer.SetCutByOpenings(true);
    engine::SceneObject& skin = Create(scene, "HoleSkin", &holeTransform, {0.0f, kHoleSkinDepth, 0.0f});
    skin.GetTransform().SetEulerAngles({90.0f, 0.0f, 0.0f});
    auto& skinRenderer = skin.AddComponent<engine::SpriteRenderer>();
    engine::SceneObject& turbo = Create(scene, "HoleTurbo", &holeTransform);
    engine::SceneObject& successFx = Create(scene, "SuccessCircleFx", &holeTransform, {0.0f, 0.1f, 0.0f});
    auto& successEffect = AddEffect(successFx, 60, engine::Color::White(), false);
    engine::SceneObject& circle2 = Create(scene, "Circle2", &holeTransform);
    auto& circle2Effect = AddEffect(circle2, 12, {0.6f, 0.9f, 1.0f, 1.0f}, true);
    engine::SceneObject& vortex = Create(scene, "Vortex", &holeTransform);
    auto& vortexEffect = AddEffect(vortex, 20, {0.4f, 0.4f, 1.0f, 1.0f}, true);
    const KaloGame::HoleTriggers triggers = KaloGame::BuildHoleTriggers(
        scene, holeTransform, engine.GetResources().Load<engine::Template>(KaloGame::kSwallowFxPath));
    links.Hole = &holeBody;
    links.HoleSkin = &skin;
    links.HoleSkinRender = &skinRenderer;
    links.HoleTurbo = &turbo;
    links.HolePart2 = &part2Renderer;
    links.HolePart4 = &part4Renderer;
    links.SuccessCircleFx = &successEffect;
    links.Circle2 = &circle2Effect;
    links.Vortex = &vortexEffect;
    links.Magnite = triggers.magnet;
    links.StageBottom = triggers.counter;
}

// The confetti of a won level, left and right above the stage.
std::vector<engine::Handle<engine::ParticleEffect>> BuildResultParticles(engine::Scene& scene) {
    engine::SceneObject& results = Create(scene, "ResultParticles", nullptr, {0.0f, 2.0f, 3.0f});
    engine::SceneObject& confettiLeft =
        Create(scene, "ConfettiLeft", &results.GetTransform(), {-3.0f, 0.0f, 0.0f});
    engine::SceneObject& confettiRight =
        Create(scene, "ConfettiRight", &results.GetTransform(), {3.0f, 0.0f, 0.0f});
    return {&AddEffect(confettiLeft, 40, {1.0f, 0.8f, 0.2f, 1.0f}, false),
            &AddEffect(confettiRight, 40, {0.3f, 1.0f, 0.5f, 1.0f}, false)};
}

// The canvas: the touch surface and the four screens over it; returns the layer above them that the praise
// tips show on.
engine::Transform& BuildCanvas(engine::Scene& scene, KaloGame::GamePlayLinks& links) {
    engine::SceneObject& canvas = Create(scene, "Canvas");
    canvas.AddComponent<engine::Canvas>().SetReferenceResolution(kCanvasResolution);
    engine::Transform& canvasTransform = canvas.GetTransform();
    // Below the screens: it takes the drags that no screen element takes.
    engine::SceneObject& touchPad = CreateLayer(scene, "TouchPad", canvasTransform);
    touchPad.AddComponent<engine::UiImage>().SetColor(engine::Color::Clear());
    links.TouchPad = &touchPad.AddComponent<KaloGame::TouchPad>();
    KaloGame::AddDragHint(touchPad);
    BuildScreens(scene, canvasTransform, links);
    // Above the touch surface and the screens, so that the praise tips are drawn over the play.
    return CreateLayer(scene, "TipRoot", canvasTransform).GetTransform();
}

// The strip the banner covers at the bottom of the screen, on a canvas of one unit per pixel since
// banners are measured in pixels; its backdrop stays off until network A's banner asks for it.
KaloGame::UIBanner& BuildBannerStrip(engine::Engine& engine) {
    engine::Scene& scene = engine.GetScene();
    const engine::Screen& screen = engine.GetScreen();
    engine::SceneObject& canvas = Create(scene, "BannerCanvas");
    canvas.AddComponent<engine::Canvas>().SetReferenceResolution(
        {static_cast<float>(screen.Width()), static_cast<float>(screen.Height())});
    engine::SceneObject& backdrop = CreateLayer(scene, "BannerBackdrop", canvas.GetTransform());
    backdrop.SetActive(false);
    engine::SceneObject& strip = Create(scene, "UIBanner", &backdrop.GetTransform());
    auto& rect = strip.AddComponent<engine::UiRect>();
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    strip.AddComponent<engine::UiImage>().SetColor(kBannerBackdropColor);
    auto& banner = strip.AddComponent<KaloGame::UIBanner>();
    banner.rectTransform = &rect;
    return banner;
}

// What a score increase reaches besides the screen: the vibration driver and the praise tips.
void BuildScoreFeedback(engine::Engine& engine, engine::Transform& tipRoot) {
    engine::Scene& scene = engine.GetScene();
    Create(scene, "VibratorManager").AddComponent<KaloGame::VibratorManager>();
    auto& tips = Create(scene, "PerfectManager").AddComponent<KaloGame::PerfectManager>();
    tips.TipRoot = &tipRoot;
    for (const char* tip : kTipTemplates) {
        if (auto loaded = engine.GetResources().Load<engine::Template>(tip)) {
            tips.TipTemplates.push_back(std::move(loaded));
        }
    }
}

// The point the hole follows, and the control that moves the hole's body after it.
void BuildHoleControl(engine::Scene& scene, KaloGame::GamePlayLinks& links) {
    engine::SceneObject& movePoint = Create(scene, "MovePoint", nullptr, layout::kHoleStart);
    auto& control = links.Hole->Object().AddComponent<KaloGame::Control>();
    control.rig = links.Hole;
    control.MovePoint = &movePoint.GetTransform();
    links.Control = &control;
}

// Thin walls on the view's side edges, standing just outside it, keep loose objects in sight.
void BuildViewWalls(engine::Scene& scene, engine::Camera& camera) {
    auto& walls = Create(scene, "ColliderWall").AddComponent<KaloGame::ColliderWall>();
    for (const char* side : {"WallLeft", "WallRight"}) {
        engine::SceneObject& wall = Create(scene, side);
        wall.SetLayer(layout::kStageWallLayer);
        wall.AddComponent<engine::BoxCollider>(
            engine::ColliderDef{.size = kWallSize, .center = {-0.5f * kWallSize.x, 0.0f, 0.0f}});
        (std::string_view(side) == "WallLeft" ? walls.WallLeft : walls.WallRight) = &wall.GetTransform();
    }
    walls.Camera = &camera;
}

// The sound, analytics and ad objects, in the order their start-up needs.
KaloGame::Ads& BuildServices(engine::Scene& scene, const Options& options) {
    // No clips are linked: each sound loads from the clip folder on its first use.
    Create(scene, "AudioManager").AddComponent<KaloGame::AudioManager>();
    // Before the controller: it reports to analytics when it first runs.
    Create(scene, "AnalyticsWrapper").AddComponent<KaloGame::AnalyticsWrapper>().Settings =
        AnalyticsSettingsFor(options);
    Create(scene, "Analysis").AddComponent<KaloGame::Analysis>();
    // After the wrapper, so that the ad orders read at start-up are reported to analytics.
    auto& ads = Create(scene, "Ads").AddComponent<KaloGame::Ads>();
    ads.AdapterClasses = KaloGame::AdNetworkAdapters();
    Create(scene, "BannerAd").AddComponent<KaloGame::BannerAd>();
    return ads;
}

// The game flow controller with the links gathered and the templates it copies; the ad manager's pacing
// counts its level.
void BuildFlow(engine::Engine& engine, KaloGame::GamePlayLinks links, KaloGame::Ads& ads) {
    links.StageCenterV2 = layout::kStageCenter;
    links.ScoreTipTemplate = engine.GetResources().Load<engine::Template>(kScoreTipTemplate);
    links.SkinRewardTemplate = engine.GetResources().Load<engine::Template>(kSkinRewardTemplate);
    ads.UIBannerSource = [strip = links.UIBanner]() -> KaloGame::BannerLayout* { return strip.Get(); };
    auto& flow = Create(engine.GetScene(), "GamePlay").AddComponent<KaloGame::GamePlay>(std::move(links));
    ads.LevelSource = flow.CurrentLevelSource();
}

}  // namespace

MainScene::MainScene(engine::Engine& engine, const Options& options) {
    RegisterGameComponents(engine.GetComponentRegistry());
    engine::PhysicsSettings physics;
    KaloGame::ApplyProjectLayerMatrix(physics.layers);
    m_physics = std::make_unique<engine::PhysicsWorld>(engine, physics);
    m_pointerRouter = std::make_unique<engine::UiPointerRouter>(engine);
    m_uiThread = std::make_unique<services::UiThreadPump>(engine);
    engine.GetInput().SetPointerOverlay(services::AdScreenPointerOverlay(engine.GetScreen()));

    // Everything wakes together once the whole scene and its links exist; the order of creation is the
    // order objects wake and update in.
    ConfigureConsent(engine);
    engine::Scene& scene = engine.GetScene();
    {
        const engine::Scene::BuildBatch batch(scene);
        KaloGame::GamePlayLinks links;
        engine::Camera& camera = BuildCamera(scene);
        BuildFloor(engine, links);
        BuildHole(engine, links);
        links.ResultParticles = BuildResultParticles(scene);
        engine::Transform& tipRoot = BuildCanvas(scene, links);
        links.UIBanner = &BuildBannerStrip(engine);
        BuildScoreFeedback(engine, tipRoot);
        BuildHoleControl(scene, links);
        BuildViewWalls(scene, camera);
        KaloGame::Ads& ads = BuildServices(scene, options);
        BuildFlow(engine, std::move(links), ads);
    }
    // The flow has loaded the profile on waking: its stored name (a guest name on a first run) tells one
    // player's sessions from another's in the event log.
    services::AnalyticsService::Instance().SetPlayer(KaloGame::Game::User().Name());
}

MainScene::~MainScene() = default;

}  // namespace app
