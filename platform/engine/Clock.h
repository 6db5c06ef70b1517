#pragma once

#include <chrono>
#include <cstdint>

namespace engine {

// Where real time comes from: the machine's steady clock, or a virtual one advanced by a fixed step
// per frame (headless runs and tests), so that a run is reproducible.
class RealClock {
public:
    virtual ~RealClock() = default;
    // Seconds of real time elapsed since the clock started.
    virtual double Seconds() const = 0;
    // Called once at the start of each frame.
    virtual void Tick() = 0;
};

class SystemClock final : public RealClock {
public:
    SystemClock();
    double Seconds() const override;
    void Tick() override {}

private:
    std::chrono::steady_clock::time_point m_start;
};

class VirtualClock final : public RealClock {
public:
    explicit VirtualClock(double frameSeconds) : m_frameSeconds(frameSeconds) {}
    double Seconds() const override { return m_offset + static_cast<double>(m_ticks) * m_frameSeconds; }
    void Tick() override { ++m_ticks; }
    void SetFrameSeconds(double seconds);
    double FrameSeconds() const { return m_frameSeconds; }

private:
    double m_frameSeconds;
    uint64_t m_ticks = 0;
    double m_offset = 0.0;
};

}  // namespace engine
