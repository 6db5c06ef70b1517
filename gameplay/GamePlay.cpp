/*
 * Drives a level through the hall, play and result states, loading the level's copy and switching
 * the screens to match. Awake hands the screens callbacks that lead back here, Start enters the
 * hall, and Play resets the stage before it enters play. Results are scheduled under a name and
 * wait for a delay, during which a reset or a later fail can still cancel them. The level number
 * lives in the user's profile, so whatever raises it must do so before the reset that loads the
 * next level.
 */
#include "gameplay/GamePlay.h"

#include <algorithm>
#include <string>

#include "analytics/AnalyticsWrapper.h"
#include "core/CUtils.h"
#include "core/Game.h"
#include "core/LocalTimeSeed.h"
#include "core/SingleInstance.h"
#include "gameplay/Control.h"
#include "gameplay/LevelManager.h"
#include "gameplay/Magnite.h"
#include "gameplay/PerfectManager.h"
#include "gameplay/Stage.h"
#include "gameplay/StageBottom.h"
#include "gameplay/Theme.h"
#include "gameplay/TouchPad.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/ParticleEffect.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Template.h"
#include "platform/engine/TextLabel.h"
#include "platform/engine/Transform.h"
#include "platform/physics/RigidBody.h"
#include "profile/SkinManager.h"
#include "profile/User.h"
#include "ui/FailScreen.h"
#include "ui/GameScreen.h"
#include "ui/MainScreen.h"
#include "ui/PausePanel.h"
#include "ui/SkinReward.h"
#include "ui/SuccScreen.h"

namespace KaloGame {

namespace {
// The same names schedule, query and cancel a waiting result, so each use must go through these
// constants.
constexpr const char* kSuccessCall = "GameSuccess";
constexpr const char* kFailCall = "GameFail";
}  // namespace

engine::Handle<GamePlay> GamePlay::Instance;

Stage* GamePlay::GetStage() const {
    return m_stage.Get();
}
void GamePlay::SetStage(Stage* stage) {
    m_stage = stage;
}

std::function<int()> GamePlay::CurrentLevelSource() {
    return [flow = engine::Handle<GamePlay>(this)] { return flow->CurrentLevel(); };
}

void GamePlay::Awake() {
    // A later copy must stop here: going on would initialise the profile and subscribe to skins a
    // second time for an object about to be destroyed.
    if (!ClaimSingleInstance(*this, Instance)) {
        return;
    }
    WireScreens();

    SeedRandomFromLocalTime(GetEngine());

    Game::User().Init();
    SkinManager& skins = Game::SkinManager();
    // Subscribed before Init, so that a skin change raised during Init is not missed. The
    // subscription is kept as a member because the callback holds `this` and must not outlive it.
    m_skinSubscription = skins.onSkinChanged.Subscribe([this](int skinid) { OnSkinChanged(skinid); });
    skins.Init();

    m_isStageReady = false;
    GameState = KaloGameState::Hall;
    m_holeStartPos = Hole->GetTransform().Position();
    // Measured on the floor plane: the hole's height is dropped and its z becomes the second
    // coordinate.
    m_holeMoveRadius = engine::Vector2::Distance(StageCenterV2, {m_holeStartPos.x, m_holeStartPos.z});
    StopResultParticle();
}

void GamePlay::Start() {
    AnalyticsWrapper::Instance->OnUserEnterMainPageClickButtonDesignEvent();
    EnterHallState();
}

void GamePlay::Update() {
    if (GetEngine().GetInput().KeyWentDown(engine::Key::N)) {
        // The next level is played, not paused.
        if (PausePanel) {
            PausePanel->Resume();
        }
        User& user = Game::User();
        // Raised before the reset, because ResetStage picks the level to load from the profile.
        user.SetLevelNum(user.LevelNum() + 1);
        ResetStage(false);
        EnterGameState();
    }
}

std::function<void()> GamePlay::PlaySource() {
    return [flow = engine::Handle<GamePlay>(this)] { flow->Play(); };
}

void GamePlay::WireScreens() {
    MainScreen->onPlay = PlaySource();
    GameScreen->onReset = PlaySource();
    GameScreen->onScorePulse = [] { PerfectManager::manager->AddPerfect(); };
    GameScreen->ScoreTipTemplate = ScoreTipTemplate;
    SuccScreen->onNextLevel = PlaySource();
    // Unlike the other ways back into play, this one also zeroes the score, both in the profile
    // and on the label that Restart has just filled.
    FailScreen->onRestart = [flow = engine::Handle<GamePlay>(this)] {
        flow->Restart();
        flow->SetScore(0);
    };
    PausePanel->onRestart = PlaySource();
    PausePanel->onHome = [flow = engine::Handle<GamePlay>(this)] { flow->EnterHallState(); };
}

void GamePlay::EnterHallState() {
    StopResultParticle();
    // Loads a fresh level even for the hall, so the progress shown below is that of the new copy.
    ResetStage(true);
    const User& user = Game::User();
    GameScreen->SetLevel(user.LevelNum());
    GameScreen->SetProgresss(Progress());
    SetObjectActive(*GameScreen, false);
    GameState = KaloGameState::Hall;
    SetObjectActive(*MainScreen, true);
    SetObjectActive(*SuccScreen, false);
    SetObjectActive(*FailScreen, false);
    SetObjectActive(*TouchPad, true);
}

void GamePlay::ResetHole() {
    SuccessCircleFx->StopEmitting(true);
    Circle2->Object().SetActive(false);
    Vortex->Object().SetActive(false);
}

void GamePlay::ResetStage(bool /*isHall*/) {
    // A result still waiting belongs to the level being replaced, not to the fresh copy.
    CancelCall(kSuccessCall);
    CancelCall(kFailCall);
    m_isPressed = false;
    ResetHole();
    // Stays false if the level cannot be loaded or copied, since both early returns below skip the
    // line that sets it.
    m_isStageReady = false;
    User& user = Game::User();
    m_currentLevel = user.LevelNum();

    // The body, its transform and the target point all go back together. A target left at its old
    // place would make the hole chase it away from the start.
    Hole->MovePosition(m_holeStartPos);
    Hole->GetTransform().SetPosition(m_holeStartPos);
    Control->MovePoint->SetPosition(m_holeStartPos);

    const int theme = LevelManager::ThemeIndex(user.LevelNum(), LevelCountPerTheme);
    // The surroundings are rebuilt only when the theme differs, so consecutive levels of one theme
    // keep them.
    if (theme != m_themeIdx) {
        m_themeIdx = theme;
        ChangeTheme(theme);
    }

    if (Stage* stage = m_stage.Get()) {
        // Destroyed at the end of the frame: the old level stays for the rest of this reset.
        GetEngine().GetScene().Destroy(stage->Object());
    }
    const auto level =
        GetEngine().GetResources().Load<engine::Template>(Game::LevelManager().GetStagePath(user.LevelNum()));
    if (!level) {
        return;
    }
    const engine::InstantiateResult copy = GetEngine().Instantiate(*level, engine::Placement::AsAuthored());
    if (!copy) {
        return;
    }
    // The order matters: Progress() divides the counter's count by the new stage's CubeNum, so the
    // stage must be stored and the counter reset before the bar is set.
    m_stage = copy.object->GetComponent<Stage>();
    Magnite->Init();
    StageBottom->Reset();
    GameScreen->SetProgresss(Progress());
    m_isStageReady = true;
}

void GamePlay::ChangeTheme(int themeIdx) {
    // Read before the old surroundings are destroyed, so that the new ones can hang from the same
    // parent; null when there were none.
    engine::Transform* parent = StageEnvScene ? StageEnvScene->Parent() : nullptr;
    if (StageEnvScene) {
        GetEngine().GetScene().Destroy(StageEnvScene->Object());
    }
    if (engine::Transform* theme = ApplyTheme(GetEngine(), themeIdx, parent, *PlaneRender)) {
        StageEnvScene = theme;
    }
}

// Only switches state and screens; callers reset the stage first, since the progress shown here is
// read from it.
void GamePlay::EnterGameState() {
    GameState = KaloGameState::Gaming;
    StopResultParticle();
    SetObjectActive(*GameScreen, true);
    SetObjectActive(*MainScreen, false);
    SetObjectActive(*SuccScreen, false);
    SetObjectActive(*FailScreen, false);
    SetObjectActive(*TouchPad, true);
    const User& user = Game::User();
    GameScreen->Score->SetText(std::to_string(user.BestScore()));
    GameScreen->SetLevel(user.LevelNum());
    GameScreen->SetProgresss(Progress());
    AnalyticsWrapper::Instance->OnProgressionStart(user.LevelNum());
}

void GamePlay::EnterResultState(bool isSucc) {
    // A second result for the same play is ignored; otherwise a repeated success would raise the
    // level number twice.
    if (GameState == KaloGameState::Result) {
        return;
    }
    GameState = KaloGameState::Result;
    m_isPressed = false;
    SetObjectActive(*MainScreen, false);
    SetObjectActive(*TouchPad, false);
    SetObjectActive(*SuccScreen, isSucc);
    SetObjectActive(*FailScreen, !isSucc);
    User& user = Game::User();
    // A fail leaves the level number alone, so the next Play loads the same level again.
    if (!isSucc) {
        AnalyticsWrapper::Instance->OnProgressionFailScore(user.LevelNum());
        FailScreen->SetProgress(Progress());
        return;
    }
    PlayResultParticle();
    if (Game::SkinManager().CanReward(user.LevelNum())) {
        ShowSkinReward(user.LevelNum());
    }
    AnalyticsWrapper::Instance->OnProgressionComplete(user.LevelNum());
    engine::Log::Info("Pass Level :" + std::to_string(user.LevelNum()));
    // Comes last because the reward, the analytics and the log all concern the level just passed.
    // Passing level 4 reports 4 and stores 5, which the next Play loads.
    user.SetLevelNum(user.LevelNum() + 1);
}

void GamePlay::ShowSkinReward(int levelNum) {
    if (!SkinRewardTemplate) {
        engine::Log::Error("GamePlay has no SkinRewardTemplate: the success screen stays");
        return;
    }
    const engine::InstantiateResult copy = GetEngine().Instantiate(
        *SkinRewardTemplate, engine::Placement::AsAuthored(SuccScreen->GetTransform().Parent()));
    SkinReward* offer = copy ? copy.object->GetComponent<SkinReward>() : nullptr;
    if (offer == nullptr) {
        engine::Log::Error(SkinRewardTemplate->File() + ": no SkinReward on the template's root");
        if (copy) {
            // Without its SkinReward the copy would have no way to be set up or to lead on, so it
            // is removed.
            GetEngine().GetScene().Destroy(*copy.object);
        }
        return;
    }
    // Hidden only once the offer is known to work, so on every failure above the player still has
    // the success screen to go on from.
    SetObjectActive(*SuccScreen, false);
    offer->onNext = PlaySource();
    offer->Setup(levelNum);
}

void GamePlay::GameSuccessWithFx() {
    // A waiting fail wins over a success, and a success already waiting keeps its original delay
    // instead of starting the effect again.
    if (IsCallPending(kFailCall) || IsCallPending(kSuccessCall)) {
        return;
    }
    SuccessCircleFx->Play();
    ScheduleCall(kSuccessCall, kResultDelaySeconds, [this] { GameSuccess(); });
}

void GamePlay::GameFailWithDelay() {
    // Together with the check in GameSuccessWithFx this lets a fail win whichever of the two comes
    // first during the delay.
    CancelCall(kSuccessCall);
    ScheduleCall(kFailCall, kResultDelaySeconds, [this] { GameFail(); });
}

void GamePlay::Play() {
    ResetStage(false);
    EnterGameState();
}

void GamePlay::NextLevel() {
    Play();
}

void GamePlay::Restart() {
    Play();
}

void GamePlay::PlayResultParticle() {
    for (const auto& effect : ResultParticles) {
        effect->Play();
    }
}

void GamePlay::StopResultParticle() {
    for (const auto& effect : ResultParticles) {
        effect->StopEmitting(true);
        effect->Clear(true);
    }
}

void GamePlay::OnSkinChanged(int skinid) {
    Game::SkinManager().GetSkinInfo(skinid).Apply(*HoleSkinRender, *HolePart2, *HolePart4, *SuccessCircleFx);
    // Exactly one of the two hole objects is active: HoleTurbo for skin 1, HoleSkin for every
    // other id.
    HoleTurbo->SetActive(skinid == 1);
    HoleSkin->SetActive(skinid != 1);
}

bool GamePlay::IsIphoneXDevice() {
    return CUtils::IsNotchedPhone();
}

int GamePlay::Score() const {
    return Game::User().BestScore();
}

// Overwrites the stored best score without comparing, so a lower value replaces a higher one.
void GamePlay::SetScore(int value) {
    Game::User().SetBestScore(value);
    GameScreen->Score->SetText(std::to_string(value));
}

float GamePlay::Progress() const {
    const Stage* stage = m_stage.Get();
    if (stage == nullptr) {
        return 0.0f;
    }
    const int cubeNum = stage->CubeNum;
    if (cubeNum <= 0) {
        // Nothing to swallow: the level is as done as it gets.
        return 1.0f;
    }
    // The counter holds the cubes still to swallow: with 40 cubes and 10 left this gives 1 - 10 /
    // 40 = 0.75. The clamp keeps a count above CubeNum from giving a negative value.
    return std::clamp(1.0f - StageBottom->count / static_cast<float>(cubeNum), 0.0f, 1.0f);
}

void GamePlay::OnPointerPressed(const engine::PointerEvent& event) {
    // The touch pad is active in the hall as well, so presses outside play have to be dropped
    // here.
    if (GameState != KaloGameState::Gaming) {
        return;
    }
    m_hasShowGuiding = true;
    m_isPressed = true;
    m_lastPointerPos = {event.position.x, event.position.y, 0.0f};
}

void GamePlay::OnPointerReleased(const engine::PointerEvent& /*event*/) {
    // Accepted in every state, unlike a press, so that the flag cannot stay set when play ends
    // before the finger lifts.
    m_isPressed = false;
}

// Kept empty by design: the hole follows the pointer through Control's polling, not through drags.
void GamePlay::OnPointerDragged(const engine::PointerEvent& /*event*/) {}

void GamePlay::SetObjectActive(engine::Component& component, bool active) {
    component.Object().SetActive(active);
}

}  // namespace KaloGame
