#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/Clock.h"

namespace app {

// Reads the clock it wraps once per frame and holds that reading, so that a recording can keep the very
// value the frame loop used.
class FrameReadingClock final : public engine::RealClock {
public:
    explicit FrameReadingClock(std::unique_ptr<engine::RealClock> inner) : m_inner(std::move(inner)) {}
    double Seconds() const override { return m_reading; }
    void Tick() override {
        m_inner->Tick();
        m_reading = m_inner->Seconds();
    }

private:
    std::unique_ptr<engine::RealClock> m_inner;
    double m_reading = 0.0;
};

// Gives back a recording's readings, one per frame; past the last one time stands still.
class RecordedClock final : public engine::RealClock {
public:
    explicit RecordedClock(std::vector<double> readings) : m_readings(std::move(readings)) {}
    double Seconds() const override { return m_next == 0 ? 0.0 : m_readings[m_next - 1]; }
    void Tick() override {
        if (m_next < m_readings.size()) {
            ++m_next;
        }
    }

private:
    std::vector<double> m_readings;
    std::size_t m_next = 0;
};

}  // namespace app
