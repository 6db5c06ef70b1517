#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Game.h"
#include "core/Signal.h"
#include "gameplay/KaloGameState.h"
#include "gameplay/LevelManager.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"
#include "platform/engine/PointerHandlers.h"

namespace engine {
class MeshRenderer;
class ParticleEffect;
class RigidBody;
class SceneObject;
class SpriteRenderer;
class Template;
class Transform;
}  // namespace engine

namespace KaloGame {

class Control;
class FailScreen;
class GameScreen;
class MainScreen;
class Magnite;
class PausePanel;
class SkinManager;
class Stage;
class StageBottom;
class SuccScreen;
class TouchPad;
class UIBanner;

// The game flow: Hall, Gaming and Result, the level and its theme, the hole's start pose and skin,
// the delayed success and failure of a level, and the level number.
class GamePlay final : public engine::Component {
public:
    static constexpr int kDefaultLevelCountPerTheme = 10;
    static constexpr float kResultDelaySeconds = 1.0f;

    static inline bool& DEBUG = Game::DEBUG;
    static engine::Handle<GamePlay> Instance;

    KaloGameState GameState = KaloGameState::Hall;

    // Scene links and settings.
    engine::Handle<engine::Transform> StageEnvScene;
    int LevelCountPerTheme = kDefaultLevelCountPerTheme;
    engine::Handle<engine::MeshRenderer> PlaneRender;
    // Copied by the game screen for every pulse of the score.
    std::shared_ptr<const engine::Template> ScoreTipTemplate;
    std::vector<engine::Handle<engine::ParticleEffect>> ResultParticles;
    engine::Handle<engine::RigidBody> Hole;
    engine::Handle<engine::SceneObject> HoleSkin;
    engine::Handle<engine::SpriteRenderer> HoleSkinRender;
    engine::Handle<engine::SceneObject> HoleTurbo;
    engine::Handle<engine::MeshRenderer> HolePart2;
    engine::Handle<engine::MeshRenderer> HolePart4;
    engine::Handle<engine::ParticleEffect> SuccessCircleFx;
    engine::Handle<engine::ParticleEffect> Circle2;
    engine::Handle<engine::ParticleEffect> Vortex;
    engine::Vector2 StageCenterV2{};
    // The four screens and the touch surface, switched on and off by the flow.
    engine::Handle<KaloGame::MainScreen> MainScreen;
    engine::Handle<KaloGame::GameScreen> GameScreen;
    engine::Handle<KaloGame::SuccScreen> SuccScreen;
    engine::Handle<KaloGame::FailScreen> FailScreen;
    engine::Handle<KaloGame::PausePanel> PausePanel;
    engine::Handle<KaloGame::TouchPad> TouchPad;
    engine::Handle<KaloGame::Control> Control;
    engine::Handle<KaloGame::Magnite> Magnite;
    engine::Handle<KaloGame::StageBottom> StageBottom;
    // The strip at the bottom of the interface that the banner covers; the ad adapters size it.
    engine::Handle<KaloGame::UIBanner> UIBanner;
    // Copied in place of the success screen after the levels that offer a skin.
    std::shared_ptr<const engine::Template> SkinRewardTemplate;

    bool IsStageReady() const { return m_isStageReady; }
    void SetIsStageReady(bool ready) { m_isStageReady = ready; }
    int CurrentLevel() const { return m_currentLevel; }
    void SetCurrentLevel(int level) { m_currentLevel = level; }
    // CurrentLevel() for whoever outlives or stands below the flow (the ad manager's pacing); it throws
    // once the flow is gone, as reaching through a dead handle does.
    std::function<int()> CurrentLevelSource();
    Stage* GetStage() const;
    void SetStage(Stage* stage);

    void ResetStage(bool isHall);
    void ResetHole();
    void EnterHallState();
    void EnterGameState();
    void EnterResultState(bool isSucc);
    void GameSuccessWithFx();
    void GameFailWithDelay();
    void GameSuccess() { EnterResultState(true); }
    void GameFail() { EnterResultState(false); }
    void Play();
    void NextLevel();
    void Restart();
    void PlayResultParticle();
    void StopResultParticle();
    void OnSkinChanged(int skinid);
    void ShowGuide() {}
    void CloseGuide() {}
    static bool IsIphoneXDevice();

    int Score() const;
    void SetScore(int value);
    // Share of the level's cubes swallowed, 0 to 1.
    float Progress() const;
    bool IsGameState() const { return GameState == KaloGameState::Gaming; }
    bool IsPlaying() const { return GameState == KaloGameState::Hall || GameState == KaloGameState::Gaming; }

    // Forwarded by the touch surface.
    void OnPointerPressed(const engine::PointerEvent& event);
    void OnPointerReleased(const engine::PointerEvent& event);
    void OnPointerDragged(const engine::PointerEvent& event);

    engine::Vector3 HoleStartPos() const { return m_holeStartPos; }
    float HoleMoveRadius() const { return m_holeMoveRadius; }
    int ThemeIdx() const { return m_themeIdx; }
    bool IsPressed() const { return m_isPressed; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    // Hands the screens and the skin offer what their buttons start, and what the game screen copies.
    void WireScreens();
    // Play() on this flow, for a button that may outlive it.
    std::function<void()> PlaySource();
    void ChangeTheme(int themeIdx);
    void ShowSkinReward(int levelNum);
    static void SetObjectActive(engine::Component& component, bool active);

    Signal<SkinManager, int>::Subscription m_skinSubscription;
    int m_themeIdx = LevelManager::kFirstTheme;
    bool m_isStageReady = false;
    int m_currentLevel = 0;
    engine::Handle<Stage> m_stage;
    engine::Vector3 m_holeStartPos{};
    float m_holeMoveRadius = 0.0f;
    bool m_hasShowGuiding = false;
    bool m_isPressed = false;
    engine::Vector3 m_lastPointerPos{};
};

}  // namespace KaloGame
