#pragma once

#include <csignal>

namespace app {

// Turns SIGINT, SIGTERM and SIGHUP (the terminal closed) into a request to stop after the current frame,
// so that a run without a window (which has no close button) still ends cleanly, with its log and its
// recording complete. Restores the previous handlers when it goes.
class StopSignal {
public:
    StopSignal();
    ~StopSignal();
    StopSignal(const StopSignal&) = delete;
    StopSignal& operator=(const StopSignal&) = delete;

    static bool Requested();

private:
    struct sigaction m_previousInterrupt {};
    struct sigaction m_previousTerminate {};
    struct sigaction m_previousHangUp {};
};

}  // namespace app
