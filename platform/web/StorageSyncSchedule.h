#pragma once

#include <optional>

namespace web {

// When to copy the data folder to the browser's storage. A write asks for a copy a while later, so that
// a burst of writes (the score saved for every cube) makes one copy; writes never move that time
// further off, so that a stream of them cannot put the copy off for ever. Only one copy runs at a time:
// writes made during a copy ask for another after it. The page going away asks for one at once. Times
// are seconds on any clock that only goes forward.
class StorageSyncSchedule {
public:
    explicit StorageSyncSchedule(double delaySeconds) : m_delay(delaySeconds) {}

    void Written(double now);
    // The page is being hidden or left: whatever was written is copied as soon as no copy runs.
    void Urgent(double now);
    // True when a copy should start now; it then counts as running until Finished.
    bool Start(double now);
    // A failed copy is tried again after the delay.
    void Finished(bool succeeded, double now);

    // When the next copy is due, while one is wanted and none runs.
    std::optional<double> Due() const;
    bool Running() const { return m_running; }

private:
    double m_delay;
    std::optional<double> m_due;  // set while something written is not copied yet
    bool m_running = false;
};

}  // namespace web
