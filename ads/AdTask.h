#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "ads/AdCallback.h"
#include "ads/AdPlacement.h"
#include "ads/AdShow.h"
#include "ads/AdType.h"
#include "ads/Advertiser.h"
#include "platform/engine/Routine.h"

namespace KaloGame {

// One ad request walking its waterfall: the entries are asked one after another, each one frame after
// the previous one failed, until an adapter reports success or the list runs out; the outcome reaches
// the requester once. Every step runs as a timed routine on the ad manager's scene object, one frame
// after the call that caused it, so an adapter may call the task from inside its own show operation.
class AdTask : public std::enable_shared_from_this<AdTask> {
public:
    using Waterfall = std::vector<AdShow>;

    AdTask(KaloGame::AdType type, std::shared_ptr<Waterfall> lst, AdCallback cb);

    std::optional<AdShow> Current;
    KaloGame::AdType AdType;
    AdPlacement Placement = AdPlacement::Banner;
    AdCallback Callback;
    // Empty unless the requester wants to keep the reward the moment it is earned.
    RewardEarned OnRewardEarned;
    // The manager's own list: a re-sort that rebuilds it in place changes what is still to be tried.
    std::shared_ptr<Waterfall> AdList;
    int CurrentAdIdx = -1;
    // The mediation trace's id of this walk (0 before it began), when the current entry was asked, and the
    // last entry whose answer the trace has.
    int WalkId = 0;
    std::chrono::system_clock::time_point AskedAt;
    int AnsweredIdx = -1;

    bool IsFinished() const { return m_isFinished; }

    // Not guarded by IsFinished: on a finished task it still asks the next entry, whose report is then
    // dropped.
    void ReqNextAd();
    void OnAdCompletedSuccess(Advertiser ad);
    void OnAdCompletedSuccess(bool isRewarded, Advertiser ad);
    void OnFinished(bool isReqSucc, bool isRewarded, Advertiser ad);

private:
    // Coroutines that take the task by value keep it alive while they wait.
    static engine::Routine ReqNextAdCo(std::shared_ptr<AdTask> self);
    static engine::Routine CallbackCo(std::shared_ptr<AdTask> self, bool isReqSucc, bool isRewarded,
                                      Advertiser ad);
    void AskCurrent();
    // Runs one of the requester's calls, so that its fault reaches neither the adapter nor the manager.
    static void CallRequester(const std::function<void()>& call);
    void RunOnManager(engine::Routine routine);

    bool m_isFinished = false;
};

}  // namespace KaloGame
