#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/GameComponents.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Template.h"

// A level's stage loaded and built into a fresh engine, as each run of the game does: the file read,
// its template found (parsed, or copied from the parse of an earlier engine in the process), and the
// objects with their components made in the scene.
namespace {

const std::filesystem::path kResources = KALO_RESOURCES;

void BM_LoadLevel(benchmark::State& state) {
    const std::string stage = "Stage/Stage_" + std::to_string(state.range(0));
    engine::EngineSettings settings;
    settings.virtualClock = true;
    settings.resourceDirectory = kResources;
    for (auto _ : state) {
        engine::Engine engine(settings);
        app::RegisterGameComponents(engine.GetComponentRegistry());
        const auto level = engine.GetResources().Load<engine::Template>(stage);
        if (!level) {
            state.SkipWithError(("cannot load " + stage).c_str());
            return;
        }
        benchmark::DoNotOptimize(engine.Instantiate(*level));
    }
}
BENCHMARK(BM_LoadLevel)->Arg(1)->Arg(42)->Arg(50)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
