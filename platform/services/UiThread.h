#pragma once

#include <cstddef>
#include <functional>
#include <vector>

namespace services {

// Stand-in for the phone's UI thread. Work posted to it does not run at once: it runs on the main
// thread when the UiThreadPump drains the queue at the start of the next frame, so callers see the
// same "later, elsewhere" ordering as on the device. Main thread only.
class UiThread {
public:
    void RunOnUiThread(std::function<void()> work);
    // Runs what was posted before this call; work posted meanwhile waits for the next drain. A task
    // that throws is logged and the others still run.
    void RunPending();
    size_t PendingCount() const { return m_pending.size(); }

private:
    std::vector<std::function<void()>> m_pending;
};

}  // namespace services
