/*
 * Answers show calls the way a test chose, by calling back into the task it was given, and records
 * each call for the test to read.
 */
#include "ads/TestAdapter.h"

namespace adstest {

engine::Routine TestAdapter::Init() {
    ++initRoutineSteps;
    co_await engine::NextFrame{};
    ++initRoutineSteps;
}

bool TestAdapter::Show(KaloGame::AdType type, const std::shared_ptr<KaloGame::AdTask>& task, int idIdx) {
    // Recorded and kept before answering, because the answer may call back into the task at once.
    calls.push_back({type, idIdx, task->Placement, m_engine.Time().FrameCount()});
    kept = task;
    switch (answer) {
        case Answer::Fail:
            task->ReqNextAd();
            return false;
        case Answer::Serve:
            task->OnAdCompletedSuccess(m_network);
            return true;
        case Answer::RewardThenClose:
            task->OnAdCompletedSuccess(true, m_network);
            task->OnAdCompletedSuccess(false, m_network);
            return true;
        case Answer::CloseEarly:
            task->OnAdCompletedSuccess(false, m_network);
            return true;
        case Answer::Hold:
            return true;
    }
    return false;
}

engine::Routine PassingAdapter::Init() {
    // Makes this a coroutine that ends without waiting a frame.
    co_return;
}

}  // namespace adstest
