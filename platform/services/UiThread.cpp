/*
 * Queues work and runs it in posting order when the queue is drained.
 */
#include "platform/services/UiThread.h"

#include <exception>
#include <string>
#include <utility>

#include "platform/engine/Log.h"

namespace services {

void UiThread::RunOnUiThread(std::function<void()> work) {
    // Calling an empty function would throw std::bad_function_call, so it is never queued.
    if (work) {
        m_pending.push_back(std::move(work));
    }
}

void UiThread::RunPending() {
    std::vector<std::function<void()>> batch;
    // With the queue swapped out, a task can post more work without disturbing this loop.
    batch.swap(m_pending);
    for (const std::function<void()>& work : batch) {
        try {
            work();
        } catch (const std::exception& error) {
            engine::Log::Error(std::string("UI thread task failed: ") + error.what());
        } catch (...) {
            engine::Log::Error("UI thread task failed with an unknown error");
        }
    }
}

}  // namespace services
