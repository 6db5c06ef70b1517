/*
 * Signal handlers set one process-wide flag, which the static Requested reads without needing the
 * object.
 */
#include "app/StopSignal.h"

namespace app {

namespace {
volatile std::sig_atomic_t g_stopRequested = 0;

// Does nothing but store to a `sig_atomic_t`, which is permitted inside a signal handler.
void OnStopSignal(int /*signal*/) {
    g_stopRequested = 1;
}

// A signal the parent set to be ignored (a background job, nohup) stays ignored.
void Install(int signal, const struct sigaction& action, struct sigaction& previous) {
    // A null action only reads the current one.
    sigaction(signal, nullptr, &previous);
    if (previous.sa_handler != SIG_IGN) {
        sigaction(signal, &action, nullptr);
    }
}
}  // namespace

StopSignal::StopSignal() {
    // Cleared before the handlers go in, so a request caught by them is not lost.
    g_stopRequested = 0;
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    Install(SIGINT, action, m_previousInterrupt);
    Install(SIGTERM, action, m_previousTerminate);
    Install(SIGHUP, action, m_previousHangUp);
}

StopSignal::~StopSignal() {
    sigaction(SIGINT, &m_previousInterrupt, nullptr);
    sigaction(SIGTERM, &m_previousTerminate, nullptr);
    sigaction(SIGHUP, &m_previousHangUp, nullptr);
}

bool StopSignal::Requested() {
    return g_stopRequested != 0;
}

}  // namespace app
