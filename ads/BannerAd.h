#pragma once

#include <optional>

#include "ads/Advertiser.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace KaloGame {

// Keeps a banner on screen for the whole run: asks for one shortly after start, asks again half a second
// after every failed request, and replaces a network U banner with a fresh one every 40 seconds. Whenever
// the tuning switches ads off, the banner comes down and no more are asked for.
class BannerAd final : public engine::Component {
public:
    static constexpr float kFirstRequestDelaySeconds = 3.0f;
    static constexpr float kRetryDelaySeconds = 0.5f;
    static constexpr float kNetworkURefreshSeconds = 40.0f;

    static engine::Handle<BannerAd> Instance;

    void Require();
    // The banner request's outcome.
    void Callback(bool succ, bool reward, Advertiser ad);
    void RefreshNetworkUBanner();

    bool IsRequiring() const { return m_isRequiring; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void RequireAfter(float seconds);
    // Takes the banner down and cancels every request still to come.
    void StopBanners();

    bool m_isRequiring = false;
    std::optional<int> m_tuningListener;
};

}  // namespace KaloGame
