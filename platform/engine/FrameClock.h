#pragma once

#include <chrono>
#include <cstdint>

namespace engine {

// The times game code reads during a frame. Written only by the engine's frame loop.
class FrameClock {
public:
    static constexpr float kDefaultFixedDelta = 0.02f;
    // More fixed steps than this in one frame and the backlog is dropped rather than caught up.
    static constexpr int kMaxFixedStepsPerFrame = 8;
    // A frame that took longer than this (a breakpoint, a stalled window) counts as this long.
    static constexpr double kMaxFrameDelta = 1.0 / 3.0;

    // Game time, scaled; the fixed-step duration while a fixed step runs.
    float DeltaTime() const { return m_inFixedStep ? m_fixedDelta : static_cast<float>(m_delta); }
    float UnscaledDeltaTime() const { return static_cast<float>(m_unscaledDelta); }
    float FixedDeltaTime() const { return m_fixedDelta; }
    double Time() const { return m_time; }
    double RealTime() const { return m_realTime; }
    uint64_t FrameCount() const { return m_frameCount; }
    float TimeScale() const { return m_timeScale; }

    // 0 stops game time (and the fixed steps with it); real time goes on. The application pause stops
    // game time as well, without touching the scale.
    void SetTimeScale(float scale) { m_timeScale = scale < 0.0f ? 0.0f : scale; }
    void SetFixedDeltaTime(float seconds) { m_fixedDelta = seconds > 0.0f ? seconds : kDefaultFixedDelta; }

    // The local date and time: the wall clock at start plus the real time elapsed since, so that a
    // headless run on a virtual clock sees the same dates as a run in real time.
    std::chrono::system_clock::time_point LocalNow() const;
    std::chrono::system_clock::time_point StartWallTime() const { return m_startWallTime; }
    void SetStartWallTime(std::chrono::system_clock::time_point start) { m_startWallTime = start; }

private:
    friend class Engine;

    double m_time = 0.0;
    double m_realTime = 0.0;
    double m_delta = 0.0;
    double m_unscaledDelta = 0.0;
    double m_fixedAccumulator = 0.0;
    float m_fixedDelta = kDefaultFixedDelta;
    float m_timeScale = 1.0f;
    uint64_t m_frameCount = 0;
    bool m_inFixedStep = false;
    std::chrono::system_clock::time_point m_startWallTime = std::chrono::system_clock::now();
};

}  // namespace engine
