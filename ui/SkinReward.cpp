#include "ui/SkinReward.h"

#include <exception>
#include <string>
#include <utility>

#include "ads/AdCallback.h"
#include "ads/AdPlacement.h"
#include "ads/Ads.h"
#include "analytics/AnalyticsWrapper.h"
#include "core/Game.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Button.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TextLabel.h"
#include "platform/engine/UiImage.h"
#include "platform/engine/UiRect.h"
#include "profile/SkinManager.h"
#include "profile/User.h"
#include "ui/ButtonSound.h"

namespace KaloGame {

namespace {

// Clicks the button with its sound, then `press` on the offer while it is still there.
void Bind(engine::Button& button, engine::Handle<SkinReward> offer, void (SkinReward::*press)()) {
    AddClickSound(button);
    button.AddClickListener([offer, press] {
        if (SkinReward* live = offer.Get()) {
            (live->*press)();
        }
    });
}

// The waiting use button's colour: the template's, at half its brightness.
engine::Color Dimmed(engine::Color color) {
    return {color.r * 0.5f, color.g * 0.5f, color.b * 0.5f, color.a};
}

}  // namespace

int SkinReward::SkinForLevel(int levelNum, int current) {
    return SkinManager::RewardSkinAfter(levelNum).value_or(current);
}

void SkinReward::Awake() {
    const engine::Handle<SkinReward> self(this);
    Bind(*BtnUse, self, &SkinReward::OnClickUse);
    if (auto* cancel = BtnCancel->GetComponent<engine::Button>()) {
        Bind(*cancel, self, &SkinReward::OnClickCancel);
    } else {
        engine::Log::Error(Object().Name() + ": the cancel button '" + BtnCancel->Name() + "' has no Button");
    }
    m_useImage = BtnUse->GetComponent<engine::UiImage>();
    if (m_useImage != nullptr) {
        m_useColor = m_useImage->GetColor();
    }
    m_useLabel = BtnUse->GetComponentInChildren<engine::TextLabel>();
    if (m_useLabel != nullptr) {
        m_useText = m_useLabel->Text();
    }
    WaitForVideo();
}

void SkinReward::Update() {
    RefreshUse();
}

bool SkinReward::IsVideoReady() {
    const Ads* ads = Ads::Instance.Get();
    return ads != nullptr && ads->IsRewardedVideoReady(AdPlacement::SkinReward);
}

void SkinReward::WaitForVideo() {
    m_waitUntil = GetEngine().Time().RealTime() + kVideoWaitSeconds;
    RefreshUse();
}

void SkinReward::RefreshUse() {
    const bool waiting = GetEngine().Time().RealTime() < m_waitUntil && !IsVideoReady();
    if (BtnUse->Interactable() != waiting) {
        return;
    }
    BtnUse->SetInteractable(!waiting);
    if (m_useLabel != nullptr) {
        m_useLabel->SetText(waiting ? kWaitingText : m_useText);
    }
    if (m_useImage != nullptr) {
        m_useImage->SetColor(waiting ? Dimmed(m_useColor) : m_useColor);
    }
}

void SkinReward::Start() {
    // Hidden here so that the video is the only choice until ShowCancelLater brings the button
    // back.
    BtnCancel->SetActive(false);
    StartRoutine(ShowCancelLater());
}

engine::Routine SkinReward::ShowCancelLater() {
    co_await engine::WaitSeconds{kCancelDelaySeconds};
    BtnCancel->SetActive(true);
}

void SkinReward::Setup(int levelNum) {
    // Passing the present id as the fallback means that a level without an entry leaves the offer
    // as it was.
    m_skinId = SkinForLevel(levelNum, m_skinId);
    const std::shared_ptr<const engine::Sprite> sprite =
        Game::SkinManager().GetSkinInfo(m_skinId).GetSkinSprite();
    if (!sprite) {
        engine::Log::Error(Object().Name() + ": skin " + std::to_string(m_skinId) + " has no sprite to show");
        return;
    }
    Icon->SetSprite(sprite);
    if (auto* rect = Icon->GetComponent<engine::UiRect>()) {
        rect->SetSizeDelta({static_cast<float>(sprite->width), static_cast<float>(sprite->height)});
    }
}

void SkinReward::OnClickUse() {
    const engine::Handle<SkinReward> self(this);
    AdCallback callback = [self](bool isReqSucc, bool isRewarded, Advertiser ad) {
        // Cancelled while the video was on its way: the next level runs already, nothing is granted.
        if (SkinReward* live = self.Get()) {
            live->OnRewardedVideo(isReqSucc, isRewarded, ad);
        }
    };
    // Kept when the network reports the reward: the close delay and the frame before the callback must
    // not be a window in which a stopped game loses the video the player watched.
    RewardEarned keepSkin = [self] {
        if (const SkinReward* live = self.Get()) {
            Game::SkinManager().StoreCurrentSkinId(live->m_skinId);
        }
    };
    if (Ads* ads = Ads::Instance.Get()) {
        ads->ShowRewardedVideo(std::move(callback), AdPlacement::SkinReward, std::move(keepSkin));
    } else {
        // Without an ad manager no video can be had.
        callback(false, false, Advertiser::NetworkA);
    }
    AnalyticsWrapper::Instance->CompleteLevelSkin(Game::User().LevelNum(), m_skinId);
}

void SkinReward::OnRewardedVideo(bool isReqSucc, bool isRewarded, Advertiser /*ad*/) {
    try {
        if (!isReqSucc) {
            NetworkFail->SetActive(true);
            WaitForVideo();
            return;
        }
        StartRoutine(CloseAfterVideo(isRewarded));
    } catch (const std::exception& error) {
        engine::Log::Warning(error.what());
    }
}

engine::Routine SkinReward::CloseAfterVideo(bool grant) {
    co_await engine::WaitRealSeconds{kCloseDelaySeconds};
    try {
        Next();
        // Stored already when the reward was reported; set again to dress the hole once the offer closed.
        if (grant) {
            Game::SkinManager().SetCurrentSkinId(m_skinId);
        }
    } catch (const std::exception& error) {
        engine::Log::Warning(error.what());
    }
}

void SkinReward::Next() {
    // A second close (two videos ending together) would start the next level twice.
    if (IsDestroyPending()) {
        return;
    }
    // Destruction is requested before onNext runs, so a further call to Next from inside it stops
    // at the check above.
    GetEngine().GetScene().Destroy(Object());
    if (onNext) {
        onNext();
    }
}

}  // namespace KaloGame
