/*
 * Measures the cost of whole engine frames, drawing included, for a stage with a varying number of
 * cubes. The benchmark opens a window for the GL context, creates the engine and then its
 * renderer, and fills the scene before timing. A failure to get the window or renderer skips the
 * run with its error text. Wall time is the main result, with process CPU time and draw calls as
 * extra counters.
 */
#include <benchmark/benchmark.h>

#include <ctime>
#include <iostream>
#include <memory>

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FloorOpening.h"
#include "platform/engine/Light.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/render/gl/WindowOnDisplay.h"

namespace {

using engine::Vector3;

// The game's view: from behind and above the hole's start, looking down at the stage.
constexpr Vector3 kCameraPosition{0.0f, 15.0f, -13.5f};
constexpr Vector3 kCameraAngles{50.0f, 0.0f, 0.0f};
constexpr float kCameraFieldOfView = 50.0f;
constexpr float kCubeSize = 0.3f;
constexpr float kCubeSpacing = 0.34f;
constexpr int kCubesPerRow = 40;
constexpr int kColours = 8;

void BuildStage(engine::Scene& scene, int cubes) {
    engine::SceneObject& camera = scene.CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.GetTransform().SetLocalPosition(kCameraPosition);
    camera.GetTransform().SetEulerAngles(kCameraAngles);
    camera.AddComponent<engine::Camera>().SetFieldOfView(kCameraFieldOfView);
    engine::SceneObject& light = scene.CreateObject("Light");
    light.GetTransform().SetEulerAngles({50.0f, -30.0f, 0.0f});
    light.AddComponent<engine::Light>(engine::LightKind::Directional);
    engine::SceneObject& floor = scene.CreateObject("Floor");
    floor.GetTransform().SetLocalScale({1.4f, 1.0f, 2.0f});
    floor.AddComponent<engine::MeshRenderer>(engine::PrimitiveMesh::Plane).SetCutByOpenings(true);
    engine::SceneObject& hole = scene.CreateObject("Hole");
    hole.GetTransform().SetLocalPosition({0.0f, 0.0f, -5.0f});
    hole.AddComponent<engine::FloorOpening>();
    for (int i = 0; i < cubes; ++i) {
        engine::SceneObject& cube = scene.CreateObject("Cube");
        // A layer holds 40 * 40 = 1600 cubes, so 3000 fill one layer and part of a second. Cube
        // 1641 is in layer 1, row 1, column 1, at x = -6.46, y = 0.51, z = -2.66.
        const int layer = i / (kCubesPerRow * kCubesPerRow);
        const int inLayer = i % (kCubesPerRow * kCubesPerRow);
        cube.GetTransform().SetLocalPosition(
            {(static_cast<float>(inLayer % kCubesPerRow) - kCubesPerRow / 2) * kCubeSpacing,
             (static_cast<float>(layer) + 0.5f) * kCubeSpacing,
             static_cast<float>(inLayer / kCubesPerRow) * kCubeSpacing - 3.0f});
        cube.GetTransform().SetLocalScale(Vector3::One() * kCubeSize);
        // Cycles through eight values from 0 to 0.875, so neighbours in a row differ in colour.
        const float hue = static_cast<float>(i % kColours) / kColours;
        cube.AddComponent<engine::MeshRenderer>(engine::PrimitiveMesh::Cube)
            .SetColor({hue, 0.6f, 1.0f - hue, 1.0f});
    }
}

// The software GL driver draws on threads of its own: what the frame costs the machine, whatever else runs.
double ProcessCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// One iteration is one engine frame with the renderer, the GPU's work awaited. The window only
// provides the GL context: its 60 Hz pacing would hide the cost being measured.
void BM_RenderFrame(benchmark::State& state) {
    const engine::DeviceProfile& device = engine::DeviceProfiles().front();
    render::WindowOnDisplay shown =
        render::OpenWindowOnDisplay(device, "render bench", render::DisplayChoice::VirtualOnly);
    if (!shown.window) {
        state.SkipWithError(shown.error.c_str());
        return;
    }
    engine::EngineSettings settings;
    settings.device = device;
    auto engine = std::make_unique<engine::Engine>(settings);
    render::GlRendererResult created = render::GlRenderer::Create(*engine);
    if (!created.renderer) {
        state.SkipWithError(created.error.c_str());
        return;
    }
    BuildStage(engine->GetScene(), static_cast<int>(state.range(0)));
    // One frame runs before the clocks start, which keeps first-frame work out of both the wall
    // time and the CPU time.
    engine->RunFrame();
    const double cpuStart = ProcessCpuSeconds();
    for (auto _ : state) {
        engine->RunFrame();
        created.renderer->WaitUntilDrawn();
    }
    // Sums the time of all the process's threads, so it can exceed the wall time: four threads
    // busy for 5 ms each add up to 20 ms.
    state.counters["cpu_all_threads_ms"] =
        (ProcessCpuSeconds() - cpuStart) * 1000.0 / static_cast<double>(state.iterations());
    state.counters["draw_calls"] = created.renderer->LastFrameDrawCalls();
    state.counters["cubes"] = static_cast<double>(state.range(0));
    // The renderer was created from the engine, so it is released first. The window was declared
    // before both and closes last, on return.
    created.renderer.reset();
    engine.reset();
}
// Real time is needed because the main thread's CPU time would miss drawing done on other threads.
BENCHMARK(BM_RenderFrame)->Arg(100)->Arg(1'000)->Arg(3'000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
