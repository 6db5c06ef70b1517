/*
 * Runs the banner request loop on two named delayed calls: one asks the ad manager for a banner,
 * the other takes a network U banner down and leads back to the first. The loop starts once
 * consent has been answered and ads are switched on. Each outcome arrives in Callback, which picks
 * the next delay. The consent, tuning and request closures hold an engine handle and check it
 * before use, because they can run after this component is gone.
 */
#include "ads/BannerAd.h"

#include <utility>

#include "ads/AdCallback.h"
#include "ads/Ads.h"
#include "analytics/AnalyticsWrapper.h"
#include "core/Consent.h"
#include "core/SingleInstance.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/adnetworks/AdNetworkSimulator.h"

namespace KaloGame {

namespace {
constexpr const char* kRequireCall = "Require";
constexpr const char* kRefreshCall = "RefreshNetworkUBanner";
}  // namespace

engine::Handle<BannerAd> BannerAd::Instance;

void BannerAd::Awake() {
    ClaimSingleInstance(*this, Instance);
    // The member was built with default timings. These are copied in once, so a later change of
    // the timings does not reach this component.
    m_retry = RetryBackoff(services::AdMediationTimings());
}

void BannerAd::OnDestroy() {
    if (m_tuningListener) {
        services::AnalyticsService::Instance().RemoveRemoteConfigsUpdatedListener(*m_tuningListener);
        m_tuningListener.reset();
    }
    // Only the holder clears Instance, so destroying a duplicate leaves the live component
    // reachable.
    if (Instance.Get() == this) {
        Instance.Reset();
    }
}

void BannerAd::Start() {
    // A component that does not hold Instance asks for nothing, which keeps two request loops from
    // running side by side.
    if (Instance.Get() != this) {
        return;
    }
    // The tuning usually arrives after this first frame: its "show_ad" 0 must still stop the banners.
    m_tuningListener = services::AnalyticsService::Instance().AddRemoteConfigsUpdatedListener(
        [self = engine::Handle<BannerAd>(this)] {
            if (BannerAd* live = self.Get(); live != nullptr && !AnalyticsWrapper::ShowAd()) {
                live->StopBanners();
            }
        });
    Consent::Instance().WhenAnswered([self = engine::Handle<BannerAd>(this)] {
        if (BannerAd* live = self.Get(); live != nullptr && AnalyticsWrapper::ShowAd()) {
            live->RequireAfter(kFirstRequestDelaySeconds);
        }
    });
}

void BannerAd::Require() {
    m_isRequiring = true;
    const engine::Handle<BannerAd> self(this);
    AdCallback callback = [self](bool succ, bool reward, Advertiser ad) {
        if (BannerAd* live = self.Get()) {
            live->Callback(succ, reward, ad);
        }
    };
    if (Ads* ads = Ads::Instance.Get()) {
        ads->ShowBanner(std::move(callback));
    } else {
        // No ad manager (yet): a failed request, asked again later.
        callback(false, false, Advertiser::NetworkA);
    }
}

void BannerAd::Callback(bool succ, bool /*reward*/, Advertiser ad) {
    m_isRequiring = false;
    if (!AnalyticsWrapper::ShowAd()) {
        // Switched off while the request ran.
        StopBanners();
        return;
    }
    if (!succ) {
        // Drops a request that is already waiting, so a failure leaves one pending request and not
        // two.
        CancelCall(kRequireCall);
        RequireAfter(m_retry.Next());
        return;
    }
    m_retry.Reset();
    if (ad == Advertiser::NetworkU) {
        // A served replacement comes back through Callback and schedules the next refresh, so a
        // cycle is 40 seconds up and 0.5 seconds down before asking again.
        ScheduleCall(kRefreshCall, kNetworkURefreshSeconds, [this] { RefreshNetworkUBanner(); });
    }
}

void BannerAd::RefreshNetworkUBanner() {
    if (Ads* ads = Ads::Instance.Get()) {
        ads->HideBanner();
    }
    RequireAfter(kRefreshRequestDelaySeconds);
}

void BannerAd::StopBanners() {
    CancelCall(kRequireCall);
    CancelCall(kRefreshCall);
    if (Ads* ads = Ads::Instance.Get()) {
        ads->HideBanner();
    }
}

void BannerAd::RequireAfter(float seconds) {
    ScheduleCall(kRequireCall, seconds, [this] { Require(); });
}

}  // namespace KaloGame
