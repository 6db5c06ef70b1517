/*
 * Drives one ad request with coroutines that run on the manager's object. ReqNextAd leads to
 * AskCurrent, which steps to the next entry and calls its adapter; the adapter later asks for
 * another entry or reports success. Success and an exhausted list both end in CallbackCo, where
 * m_isFinished lets a single outcome through.
 */
#include "ads/AdTask.h"

#include <exception>
#include <string_view>
#include <utility>

#include "ads/AdBase.h"
#include "ads/AdPrivacy.h"
#include "ads/Ads.h"
#include "ads/MediationTrace.h"
#include "core/Logger.h"

namespace KaloGame {

namespace {
constexpr std::string_view kNotReadyForConsent = "skipped: the network is not ready for the consent rules";
}  // namespace

AdTask::AdTask(KaloGame::AdType type, std::shared_ptr<Waterfall> lst, AdCallback cb)
    : AdType(type), Callback(std::move(cb)), AdList(std::move(lst)) {}

// shared_from_this needs a task that a shared_ptr already owns; on any other task it throws.
void AdTask::ReqNextAd() {
    RunOnManager(ReqNextAdCo(shared_from_this()));
}

void AdTask::OnAdCompletedSuccess(Advertiser ad) {
    RunOnManager(CallbackCo(shared_from_this(), true, false, ad));
}

void AdTask::OnAdCompletedSuccess(bool isRewarded, Advertiser ad) {
    RunOnManager(CallbackCo(shared_from_this(), true, isRewarded, ad));
}

void AdTask::OnFinished(bool isReqSucc, bool isRewarded, Advertiser ad) {
    RunOnManager(CallbackCo(shared_from_this(), isReqSucc, isRewarded, ad));
}

void AdTask::RunOnManager(engine::Routine routine) {
    // A network report that arrives after the manager went has nothing left to run on.
    if (Ads::Instance) {
        Ads::Instance->StartRoutine(std::move(routine));
    }
}

engine::Routine AdTask::ReqNextAdCo(std::shared_ptr<AdTask> self) {
    co_await engine::NextFrame{};
    self->AskCurrent();
    co_await engine::NextFrame{};
}

void AdTask::AskCurrent() {
    // The index starts at -1, so the first call asks entry 0; with two entries the third call
    // reaches 2 and fails the request. The size is read each time because the manager may have
    // rebuilt the list since.
    ++CurrentAdIdx;
    if (AdList == nullptr || CurrentAdIdx >= static_cast<int>(AdList->size())) {
        OnFinished(false, false, Advertiser::NetworkA);
        return;
    }
    // A copy, so rebuilding the shared list does not change the entry being asked.
    Current = (*AdList)[static_cast<size_t>(CurrentAdIdx)];
    MediationTrace::Instance().Asked(*this);
    if (WaitsForConsent(Current->AdBase->Advertiser())) {
        MediationTrace::Instance().Entry(*this, EntryOutcome::NotReady, {}, kNotReadyForConsent);
        ReqNextAd();
        return;
    }
    // The results of the show operations are not used: the walk goes on only when the adapter
    // calls the task.
    const std::shared_ptr<AdTask> self = shared_from_this();
    switch (AdType) {
        case AdType::Banner:
            Current->AdBase->ShowBanner(self, Current->IdIdx);
            break;
        case AdType::Interstitial:
            Current->AdBase->ShowInterstitial(self, Current->IdIdx);
            break;
        case AdType::RewardedVideo:
            Current->AdBase->ShowRewardedVideo(self, Current->IdIdx);
            break;
        default:
            OnFinished(false, false, Advertiser::NetworkA);
            break;
    }
}

engine::Routine AdTask::CallbackCo(std::shared_ptr<AdTask> self, bool isReqSucc, bool isRewarded,
                                   Advertiser ad) {
    // Decided inside the call that scheduled this routine: of two completions the first one wins.
    if (self->m_isFinished) {
        co_return;
    }
    // Set before the first wait, so that a second completion in the same frame already finds it.
    self->m_isFinished = true;
    if (isReqSucc && isRewarded && self->OnRewardEarned) {
        CallRequester(self->OnRewardEarned);
    }
    MediationTrace::Instance().End(*self, isReqSucc);
    co_await engine::NextFrame{};
    // The manager drops its reference here; self keeps the task alive for the callback below.
    Ads::Instance->OnTaskCompleted(*self);
    CallRequester([&self, isReqSucc, isRewarded, ad] { self->Callback(isReqSucc, isRewarded, ad); });
    co_await engine::NextFrame{};
}

// An empty std::function throws std::bad_function_call, which the first handler logs.
void AdTask::CallRequester(const std::function<void()>& call) {
    // An empty callback throws too, and counts as the requester's fault.
    try {
        call();
    } catch (const std::exception& error) {
        Logger::LogWarning(error);
    } catch (...) {
        Logger::LogWarning("the ad callback threw a value that is not an exception");
    }
}

}  // namespace KaloGame
