#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>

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

// Gives back a recording's readings, one per frame, as `next` reads them; past the last one time stands
// still.
class RecordedClock final : public engine::RealClock {
public:
    explicit RecordedClock(std::function<std::optional<double>()> next) : m_next(std::move(next)) {}
    double Seconds() const override { return m_reading; }
    void Tick() override {
        if (const std::optional<double> reading = m_next()) {
            m_reading = *reading;
        }
    }

private:
    std::function<std::optional<double>()> m_next;
    double m_reading = 0.0;
};

}  // namespace app
