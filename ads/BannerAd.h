#pragma once

#include <optional>

#include "ads/Advertiser.h"
#include "ads/RetryBackoff.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace KaloGame {

// Keeps a banner on screen for the whole run: asks for one shortly after start, asks again after every
// failed request (half a second after the first failure, backing off after each further one, from the
// first delay again once a request served), and replaces a network U banner with a fresh one every 40
// seconds. Whenever
// the tuning switches ads off, the banner comes down and no more are asked for.
class BannerAd final : public engine::Component {
public:
    static constexpr float kFirstRequestDelaySeconds = 3.0f;
    // From taking a network U banner down to asking for its replacement.
    static constexpr float kRefreshRequestDelaySeconds = 0.5f;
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
    RetryBackoff m_retry;
    std::optional<int> m_tuningListener;
};

}  // namespace KaloGame
