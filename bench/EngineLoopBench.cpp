/*
 * Measures what a frame of the engine costs with an empty scene, with components whose per-frame
 * hook does nothing, with coroutines that keep waiting and waking, and with both together. Each
 * benchmark fills an engine of its own and hands it to RunTimedFrames, which runs one frame
 * untimed and then times the rest. The empty engine is the baseline to subtract from the others.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Routine.h"

namespace {

constexpr int kObjects = 1'000;
constexpr int kIdleComponentsPerObject = 10;
constexpr int kRoutineObjects = 1'000;
// Short enough that the routines wake every few frames rather than once.
constexpr float kRoutineWaitSeconds = 0.05f;

// Overrides Update so that the scene keeps calling it: the cost of a hook that does nothing.
class IdleComponent final : public engine::Component {
protected:
    void Update() override {}
};

enum class RoutineWait { NextFrame, Seconds };

class LoopingRoutine final : public engine::Component {
public:
    explicit LoopingRoutine(RoutineWait wait) : m_wait(wait) {}

protected:
    void Start() override { StartRoutine(Loop()); }

private:
    engine::Routine Loop() {
        // Never finishes, so the routines do not run out during the timed frames. Each pass has to
        // suspend in one of the branches, or the loop would spin without giving control back to
        // the frame. After a wake m_wait is read through `this`, so the component must outlive its
        // routine.
        for (;;) {
            if (m_wait == RoutineWait::NextFrame) {
                co_await engine::NextFrame{};
            } else {
                co_await engine::WaitSeconds{kRoutineWaitSeconds};
            }
        }
    }
    RoutineWait m_wait;
};

// One iteration is one frame. The first frame (starts, routine launches) runs before timing.
void RunTimedFrames(benchmark::State& state, engine::Engine& engine) {
    engine.RunFrame();
    for (auto _ : state) {
        engine.RunFrame();
    }
    // Shown beside the times, so that a run proves the load it measured.
    state.counters["components"] = static_cast<double>(engine.GetScene().ComponentCount());
    state.counters["routines"] = static_cast<double>(engine.GetScheduler().RunningRoutines());
}

void BM_EmptyEngineFrame(benchmark::State& state) {
    engine::Engine engine;
    RunTimedFrames(state, engine);
}
BENCHMARK(BM_EmptyEngineFrame)->Unit(benchmark::kMicrosecond);

void BM_FrameWithIdleComponents(benchmark::State& state) {
    // The library may call this function several times while it settles the iteration count; each
    // call builds a fresh scene, outside the timing.
    engine::Engine engine;
    for (int i = 0; i < kObjects; ++i) {
        engine::SceneObject& object = engine.GetScene().CreateObject("idle " + std::to_string(i));
        for (int c = 0; c < kIdleComponentsPerObject; ++c) {
            object.AddComponent<IdleComponent>();
        }
    }
    RunTimedFrames(state, engine);
}
BENCHMARK(BM_FrameWithIdleComponents)->Unit(benchmark::kMicrosecond);

void BM_FrameWithRoutines(benchmark::State& state, RoutineWait wait) {
    engine::Engine engine;
    for (int i = 0; i < kRoutineObjects; ++i) {
        engine.GetScene().CreateObject("routine " + std::to_string(i)).AddComponent<LoopingRoutine>(wait);
    }
    RunTimedFrames(state, engine);
}
// The scene is the same in both captures and only the wait differs; the second argument ends the
// reported name, as in BM_FrameWithRoutines/next_frame.
BENCHMARK_CAPTURE(BM_FrameWithRoutines, next_frame, RoutineWait::NextFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FrameWithRoutines, wait_seconds, RoutineWait::Seconds)->Unit(benchmark::kMicrosecond);

void BM_FrameWithComponentsAndRoutines(benchmark::State& state) {
    engine::Engine engine;
    for (int i = 0; i < kObjects; ++i) {
        engine::SceneObject& object = engine.GetScene().CreateObject("object " + std::to_string(i));
        for (int c = 0; c < kIdleComponentsPerObject; ++c) {
            object.AddComponent<IdleComponent>();
        }
        // One routine component joins the ten idle ones, 11,000 added in all: the loads of
        // BM_FrameWithIdleComponents and the next_frame capture combined, so a cost beyond their
        // sum shows here.
        object.AddComponent<LoopingRoutine>(RoutineWait::NextFrame);
    }
    RunTimedFrames(state, engine);
}
BENCHMARK(BM_FrameWithComponentsAndRoutines)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
