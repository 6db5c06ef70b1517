/*
 * Turns the shared Ads::BannerHeight and the screen density into the strip's height and position.
 * The reset that takes an int first overwrites that height with the default one; both resets then
 * leave the resize to a routine that runs it on the next frame.
 */
#include "ui/UIBanner.h"

#include <cmath>
#include <exception>
#include <string>

#include "ads/Ads.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/UiRect.h"
#include "platform/services/adnetworks/NetworkASdk.h"

namespace KaloGame {

namespace {
// Below this a reported scale means nothing.
constexpr float kNoScale = 0.0001f;
}  // namespace

float UIBanner::GetDeviceScale() {
    try {
        return services::NetworkASdk::DensityScale();
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("UIBanner: the screen density could not be read: ") + error.what());
        return 1.0f;
    }
}

void UIBanner::ResetSize(int /*pd*/) {
    const float scale = GetDeviceScale();
    // At a scale of 3 the height becomes 105 pixels; a scale near 0 gives 35.
    Ads::BannerHeight = std::abs(scale) < kNoScale ? static_cast<float>(kDefaultBannerHeight)
                                                   : scale * static_cast<float>(kDefaultBannerHeight);
    ResetSize();
}

void UIBanner::ResetSize() {
    if (!Object().ActiveInHierarchy()) {
        return;
    }
    // Drops a resize still waiting, so repeated calls within a frame end in one.
    StopRoutine(m_pendingUpdate);
    m_pendingUpdate = StartRoutine(UpdateNextFrame());
}

engine::Routine UIBanner::UpdateNextFrame() {
    co_await engine::NextFrame{};
    UpdateSize();
}

void UIBanner::UpdateSize() {
    const float scale = GetDeviceScale();
    const float s = std::abs(scale) < kNoScale ? 1.0f : scale;
    const float h = Ads::BannerHeight + s * (Ads::BannerTopMargin + Ads::BannerBottomMargin);
    engine::UiRect& rect = *rectTransform;
    rect.SetSizeDelta({rect.SizeDelta().x, h});
    // With the pivot in the middle, a strip 120 high sits at 60, its lower edge on the parent's
    // bottom.
    rect.SetAnchoredPosition({0.0f, h * 0.5f});
}

void UIBanner::ShowBackdrop() {
    if (engine::Transform* backdrop = GetTransform().Parent()) {
        backdrop->Object().SetActive(true);
    }
}

}  // namespace KaloGame
