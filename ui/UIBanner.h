#pragma once

#include "ads/BannerLayout.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"

namespace engine {
class UiRect;
}  // namespace engine

namespace KaloGame {

// Sizes the strip at the bottom of the interface to the banner over it: the ad manager's banner height
// (pixels) and its margins (device-independent units). The strip is anchored at its parent's bottom edge
// with its pivot in its vertical middle; the parent is the backdrop behind the banner.
class UIBanner final : public engine::Component, public BannerLayout {
public:
    // Device-independent units: a banner's height when the network does not measure one.
    static constexpr int kDefaultBannerHeight = 35;

    engine::Handle<engine::UiRect> rectTransform;

    void ResetSize(int pd) override;
    void ResetSize() override;
    void UpdateSize() override;
    void ShowBackdrop() override;

private:
    // Pixels per device-independent unit, as network A's SDK reports them; 1 when asking fails.
    static float GetDeviceScale();
    engine::Routine UpdateNextFrame();

    engine::RoutineHandle m_pendingUpdate;
};

}  // namespace KaloGame
