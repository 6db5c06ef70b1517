#pragma once

#include <functional>
#include <string>

#include "ads/Advertiser.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"
#include "platform/engine/Routine.h"

namespace engine {
class Button;
class SceneObject;
class TextLabel;
class UiImage;
}  // namespace engine

namespace KaloGame {

// The offer of a new hole skin for a rewarded video, shown after certain levels in place of the success
// screen. Whatever the outcome, closing it starts the next level (`onNext`, wired by the game flow).
class SkinReward final : public engine::Component {
public:
    // Game time: stands still while the time scale is 0.
    static constexpr float kCancelDelaySeconds = 2.0f;
    // Real time, so that a paused game still closes after the video.
    static constexpr float kCloseDelaySeconds = 0.2f;
    // Real time the use button waits for a video that is not ready yet, from the offer's opening and from
    // each failed request (after which the networks load again): longer than a network takes to answer.
    static constexpr double kVideoWaitSeconds = 5.0;
    // The use button's text while it waits; the template's own text is shown once it may be pressed.
    static constexpr const char* kWaitingText = "Loading video...";

    // Links set in the template.
    engine::Handle<engine::UiImage> Icon;
    engine::Handle<engine::SceneObject> BtnCancel;
    // Hidden in the template; shown when no video could be had, and left shown.
    engine::Handle<engine::SceneObject> NetworkFail;
    // The use button, whose clicks request the video; the cancel button's clicks cancel.
    engine::Handle<engine::Button> BtnUse;
    std::function<void()> onNext;

    // The skin offered after passing `levelNum`; a level without one keeps the current offer.
    static int SkinForLevel(int levelNum, int current);

    // Chooses the skin for the level just passed and shows its icon at the sprite's own size.
    void Setup(int levelNum);
    // Requests the rewarded video and reports the choice; every press does both again.
    void OnClickUse();
    void OnClickCancel() { Next(); }
    // Closes the offer and starts the next level through `onNext`.
    void Next();
    // The rewarded video's outcome, as the ad manager reports it.
    void OnRewardedVideo(bool isReqSucc, bool isRewarded, Advertiser ad);

    int SkinId() const { return m_skinId; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    engine::Routine ShowCancelLater();
    engine::Routine CloseAfterVideo(bool grant);
    static bool IsVideoReady();
    // A press that cannot get a video is not invited: the use button waits, dimmed and not pressable,
    // while no video is ready and the wait for one has not run out.
    void RefreshUse();
    void WaitForVideo();

    int m_skinId = 0;
    double m_waitUntil = 0.0;
    engine::TextLabel* m_useLabel = nullptr;
    engine::UiImage* m_useImage = nullptr;
    std::string m_useText;
    engine::Color m_useColor;
};

}  // namespace KaloGame
