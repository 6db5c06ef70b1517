/*
 * Default show operations for an adapter that lacks an ad type: nothing is started, so each traces
 * the entry as not ready, moves the task on and returns false.
 */
#include "ads/AdBase.h"

#include "ads/AdTask.h"
#include "ads/networks/AdapterSupport.h"

namespace KaloGame {

bool AdBase::ShowBanner(const std::shared_ptr<AdTask>& task, int /*idIdx*/) {
    TraceNotReady(task, {});
    task->ReqNextAd();
    return false;
}

bool AdBase::ShowInterstitial(const std::shared_ptr<AdTask>& task, int /*idIdx*/) {
    TraceNotReady(task, {});
    task->ReqNextAd();
    return false;
}

bool AdBase::ShowRewardedVideo(const std::shared_ptr<AdTask>& task, int /*idIdx*/) {
    TraceNotReady(task, {});
    task->ReqNextAd();
    return false;
}

}  // namespace KaloGame
