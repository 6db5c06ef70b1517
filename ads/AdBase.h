#pragma once

#include <memory>

#include "ads/AdPlacement.h"
#include "ads/AdUnits.h"
#include "ads/Advertiser.h"
#include "platform/engine/Routine.h"

namespace KaloGame {

class AdTask;

// The contract every ad network adapter implements. A plain object owned by the ad manager; its timed
// routines run on the manager's scene object. An adapter that does not support an ad type keeps the
// default, which passes the request on to the next waterfall entry.
class AdBase {
public:
    AdBase() = default;
    virtual ~AdBase() = default;
    AdBase(const AdBase&) = delete;
    AdBase& operator=(const AdBase&) = delete;

    virtual KaloGame::Advertiser Advertiser() const = 0;
    // Fills the adapter's unit identifiers for the running platform.
    virtual void InitSdkParams() = 0;
    // Starts the network's SDK and preloads ads.
    virtual engine::Routine Init() = 0;

    // A show operation keeps the task (one per ad type) and answers the attempt through it, at once or
    // from a later network event. The result tells whether a show or load was started.
    virtual bool ShowBanner(const std::shared_ptr<AdTask>& task, int idIdx);
    // Kept empty by design: an adapter that shows no banner has none to hide.
    virtual void HideBanner() {}
    virtual bool ShowInterstitial(const std::shared_ptr<AdTask>& task, int idIdx);
    virtual bool ShowRewardedVideo(const std::shared_ptr<AdTask>& task, int idIdx);
    virtual bool IsRewardedVideoReady(AdPlacement /*placement*/) { return false; }
    // The last call, as the manager's object goes; kept empty by design for adapters with nothing to free.
    virtual void OnDestroy() {}
    // The unit ids it uses, for the ads debugger; no request reads them. None by default.
    virtual AdUnits Units() const { return {}; }
};

}  // namespace KaloGame
