#pragma once

#include <functional>
#include <string>

#include "platform/services/adnetworks/AdStateHolder.h"
#include "platform/services/adnetworks/NetworkASdk.h"

namespace services {

// A banner size in density-independent pixels.
class NetworkAAdSize {
public:
    // Asks an adaptive size for the whole width of the screen.
    static constexpr int kFullWidth = -1;

    // The standard 320 x 50 banner.
    static NetworkAAdSize Banner();
    // The anchored adaptive banner for the screen's current orientation: `width` wide, its height
    // worked out from the width (15 % of it, from 50 to 90).
    static NetworkAAdSize CurrentOrientationAnchoredAdaptive(int width);

    int Width() const { return m_width; }
    int Height() const { return m_height; }

private:
    NetworkAAdSize(int width, int height) : m_width(width), m_height(height) {}

    int m_width;
    int m_height;
};

enum class NetworkAAdPosition { Top, Bottom };

struct NetworkABannerEvents {
    NetworkAEvent OnAdLoaded;
    std::function<void(const NetworkAEventSender& sender, const NetworkALoadError& error)> OnAdFailedToLoad;
    // A click on the banner: the advertiser's page opens over the app.
    NetworkAEvent OnAdOpening;
    // The page opened by a click was closed again.
    NetworkAEvent OnAdClosed;
};

// Network A's banner view for one unit, across its edge of the screen. It shows its fill as soon as it
// has one unless it is hidden; every load that fills shows a new one.
class NetworkABannerView {
public:
    NetworkABannerView(std::string unitId, NetworkAAdSize size, NetworkAAdPosition position);
    // Destroys the view.
    ~NetworkABannerView();
    NetworkABannerView(NetworkABannerView&&) noexcept;
    NetworkABannerView& operator=(NetworkABannerView&&) noexcept;

    const std::string& UnitId() const;
    NetworkABannerEvents& Events();

    // Loads with the default ad request.
    void LoadAd();
    void Show();
    void Hide();
    void Destroy();
    float GetHeightInPixels() const;
    float GetWidthInPixels() const;

    class State;

private:
    AdStateHolder<State> m_state;
};

}  // namespace services
