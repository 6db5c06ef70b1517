/*
 * Asks the ad manager whether an interstitial may play and requests one only then. The callback
 * built here counts the ad for pacing only if its request succeeded.
 */
#include "ui/InterstitialOffer.h"

#include "ads/Ads.h"
#include "platform/engine/Log.h"

namespace KaloGame {

void OfferInterstitial(std::string_view logLine, const AdCallback& callback) {
    Ads& ads = *Ads::Instance;
    if (!ads.CanPlayInterstitial()) {
        return;
    }
    engine::Log::Info(logLine);
    ads.ShowInterstitial(callback);
}

AdCallback RecordPlayedInterstitial() {
    return [](bool isReqSucc, bool /*isRewarded*/, Advertiser /*ad*/) {
        if (isReqSucc) {
            Ads::Instance->PlayedInterstitialAds();
        }
    };
}

}  // namespace KaloGame
