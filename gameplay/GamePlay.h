#pragma once

#include <functional>
#include <utility>

#include "core/Game.h"
#include "core/Signal.h"
#include "gameplay/GamePlayLinks.h"
#include "gameplay/KaloGameState.h"
#include "gameplay/LevelManager.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"
#include "platform/engine/PointerHandlers.h"

namespace KaloGame {

class SkinManager;
class Stage;

// The game flow: Hall, Gaming and Result, the level and its theme, the hole's start pose and skin,
// the delayed success and failure of a level, and the level number.
class GamePlay final : public engine::Component, public GamePlayLinks {
public:
    static constexpr int kDefaultLevelCountPerTheme = 10;
    static constexpr float kResultDelaySeconds = 1.0f;

    static inline bool& DEBUG = Game::DEBUG;
    static engine::Handle<GamePlay> Instance;

    // Links not given here are set one by one before the flow wakes.
    explicit GamePlay(GamePlayLinks links = {}) : GamePlayLinks(std::move(links)) {}

    KaloGameState GameState = KaloGameState::Hall;
    // At least 1; the scene may set another count before the flow wakes.
    int LevelCountPerTheme = kDefaultLevelCountPerTheme;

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
    // Both kept empty by design: the first-level hint is DragHint's own.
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
