#pragma once

namespace KaloGame {

// What the banner adapters ask of the strip at the bottom of the interface that a banner covers: the
// layout sizes it from the ad manager's banner height and margins, and its backdrop sits behind the
// banner. The scene's layout component implements it; the ad manager hands it to the adapters.
class BannerLayout {
public:
    virtual ~BannerLayout() = default;

    // Sets the default banner height for the device, then ResetSize(). `pd` is not used.
    virtual void ResetSize(int pd) = 0;
    // Sizes the strip one frame later; only while the strip is active.
    virtual void ResetSize() = 0;
    // Sizes the strip now.
    virtual void UpdateSize() = 0;
    // Switches on the backdrop the strip stands on.
    virtual void ShowBackdrop() = 0;
};

}  // namespace KaloGame
