/*
 * Compares the cost of one physics step in the engine's layer with that of Bullet called by hand,
 * for fields of three sizes. CubePosition and TriggerPosition depend only on their arguments and
 * place things for both benchmarks, so the two scenes share their start and their trigger paths.
 * Each benchmark builds its scene before the timed loop and reports overlaps per step, which shows
 * whether both did like work. The benchmark library reduces the repetitions to a "min" aggregate;
 * FastestReporter collects it, and main prints the ratios once the runs are over.
 */
#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

// Loose cubes on a floor with three triggers sweeping over them, stepped through our physics layer
// and through Bullet driven by hand doing the same work, in the same run. Both simulate the same
// fixed number of steps from the same start, so that they go through the same phases (falling,
// settling, resting) and their times can be compared.
namespace {

using engine::Vector3;

constexpr float kStep = 0.02f;
constexpr int kSteps = 500;  // ten seconds of play
constexpr int kRepetitions = 9;
constexpr int kTriggers = 3;
constexpr int kSizes[] = {100, 1000, 3000};
constexpr int kQuotedSize = 1000;  // the size whose ratio the last line states
constexpr float kSpacing = 1.5f;
constexpr float kDropHeight = 1.0f;  // cube centres half a unit above where they rest
constexpr float kFloorHalfSize = 200.0f;
constexpr Vector3 kCubeHalf{0.5f, 0.5f, 0.5f};
// Centred at kTriggerHeight, a trigger spans y from 0 to 2, so it takes in a cube at rest on the
// floor, which spans 0 to 1.
constexpr Vector3 kTriggerHalf{2.0f, 1.0f, 2.0f};
constexpr float kTriggerAngularSpeed = 0.6f;  // radians per second around the field's centre
constexpr float kTriggerHeight = 1.0f;
// Given to the raw cubes by hand, because Bullet's own default is no angular damping and they
// would then settle differently.
constexpr float kCubeAngularDamping = engine::RigidBody::kDefaultAngularDrag;
constexpr float kPi = 3.14159265f;

// Side of the smallest square grid that holds all the cubes: 100 give 10, 1000 give 32 and 3000
// give 55. The last row may stay partly empty.
int GridSide(int cubes) {
    return static_cast<int>(std::ceil(std::sqrt(static_cast<float>(cubes))));
}

// Fills the grid row by row, centred on the origin. With 100 cubes the offset is 4.5, so index 0
// lands at x = z = -6.75 and index 99 at 6.75.
Vector3 CubePosition(int index, int cubes) {
    const int side = GridSide(cubes);
    const float offset = static_cast<float>(side - 1) * 0.5f;
    return {(static_cast<float>(index % side) - offset) * kSpacing, kDropHeight,
            (static_cast<float>(index / side) - offset) * kSpacing};
}

// Three circles of different radii over the field, each trigger a third of a turn apart.
Vector3 TriggerPosition(int trigger, int step, int cubes) {
    // Half the field's width. For 1000 cubes it is 24, and dividing by kTriggers + 1 below gives
    // radii of 6, 12 and 18, so even the outermost circle stays inside the field.
    const float extent = static_cast<float>(GridSide(cubes)) * kSpacing * 0.5f;
    const float radius = extent * static_cast<float>(trigger + 1) / static_cast<float>(kTriggers + 1);
    // Computed from the step number rather than accumulated, so both sides get identical
    // positions. A step turns 0.012 radians; 500 steps make 6, just short of a full circle.
    const float angle = kTriggerAngularSpeed * kStep * static_cast<float>(step) +
                        2.0f * kPi * static_cast<float>(trigger) / static_cast<float>(kTriggers);
    return {radius * std::cos(angle), kTriggerHeight, radius * std::sin(angle)};
}

btVector3 ToBullet(Vector3 v) {
    return {v.x, v.y, v.z};
}

// Counts what overlaps its trigger, step by step: the work a game's trigger handler stands for.
class OverlapCounter final : public engine::Component {
public:
    long overlaps = 0;

protected:
    // Enter and stay both count, so the step in which an overlap begins weighs as much as the
    // later ones, as in the raw scene's count.
    void OnTriggerEnter(engine::Collider&) override { ++overlaps; }
    void OnTriggerStay(engine::Collider&) override { ++overlaps; }
};

void BM_OurPhysics(benchmark::State& state) {
    const int cubes = static_cast<int>(state.range(0));
    engine::Engine engine;
    engine::PhysicsWorld world(engine);
    engine::Scene& scene = engine.GetScene();

    engine::SceneObject& floor = scene.CreateObject("Floor");
    floor.GetTransform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<engine::BoxCollider>(
        engine::ColliderDef{.size = {2 * kFloorHalfSize, 1, 2 * kFloorHalfSize}});
    for (int i = 0; i < cubes; ++i) {
        engine::SceneObject& cube = scene.CreateObject("Cube");
        cube.GetTransform().SetPosition(CubePosition(i, cubes));
        // Body and collider take the layer's defaults, whereas RawScene spells out mass, half size
        // and damping. If a default changes, the raw cubes must follow, or the two sides simulate
        // different things.
        cube.AddComponent<engine::RigidBody>();
        cube.AddComponent<engine::BoxCollider>();
    }
    std::vector<engine::Transform*> triggers;
    std::vector<OverlapCounter*> counters;
    for (int t = 0; t < kTriggers; ++t) {
        engine::SceneObject& trigger = scene.CreateObject("Trigger");
        trigger.GetTransform().SetPosition(TriggerPosition(t, 0, cubes));
        trigger.AddComponent<engine::BoxCollider>(
            engine::ColliderDef{.size = kTriggerHalf * 2.0f, .trigger = true});
        counters.push_back(&trigger.AddComponent<OverlapCounter>());
        triggers.push_back(&trigger.GetTransform());
    }

    int step = 0;
    for (auto _ : state) {
        // Counts from 1, since step 0 is where the triggers were placed during set-up.
        ++step;
        for (int t = 0; t < kTriggers; ++t) {
            triggers[static_cast<size_t>(t)]->SetPosition(TriggerPosition(t, step, cubes));
        }
        // Calls the physics step directly instead of running an engine frame, so the rest of a
        // frame's work stays out of the time.
        world.OnFixedStep(kStep);
    }
    long overlaps = 0;
    for (const OverlapCounter* counter : counters) {
        overlaps += counter->overlaps;
    }
    state.counters["overlaps/step"] = static_cast<double>(overlaps) / step;
}

// The same scene written against Bullet directly: one shared box shape per kind, ghost objects
// for the triggers, their penetrating overlaps read from the step's manifolds.
class RawScene {
public:
    explicit RawScene(int cubes)
        : m_cubeShape(ToBullet(kCubeHalf)),
          m_floorShape(btVector3(kFloorHalfSize, 0.5f, kFloorHalfSize)),
          m_triggerShape(ToBullet(kTriggerHalf)) {
        m_world.setGravity(btVector3(0, -9.81f, 0));
        // Ghost objects learn of their overlaps through this callback. Without it their lists stay
        // empty and CountPenetrating finds nothing, so it is set before the ghosts join the world.
        m_broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(&m_ghostPairs);
        btRigidBody::btRigidBodyConstructionInfo floorInfo(0, nullptr, &m_floorShape);
        floorInfo.m_startWorldTransform.setOrigin(btVector3(0, -0.5f, 0));
        m_floor = std::make_unique<btRigidBody>(floorInfo);
        m_world.addRigidBody(m_floor.get());
        btVector3 inertia;
        // A body with mass but zero inertia would not rotate. All cubes share shape and mass, so
        // one result serves them all: 1/12 * (1 + 1), about 0.167 per axis.
        m_cubeShape.calculateLocalInertia(1, inertia);
        for (int i = 0; i < cubes; ++i) {
            btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &m_cubeShape, inertia);
            info.m_startWorldTransform.setOrigin(ToBullet(CubePosition(i, cubes)));
            info.m_angularDamping = kCubeAngularDamping;
            m_cubes.push_back(std::make_unique<btRigidBody>(info));
            m_world.addRigidBody(m_cubes.back().get());
        }
        for (int t = 0; t < kTriggers; ++t) {
            auto ghost = std::make_unique<btGhostObject>();
            ghost->setCollisionShape(&m_triggerShape);
            // Contacts are still detected, but the solver does not push the cubes away.
            ghost->setCollisionFlags(ghost->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
            // Bullet skips a pair when both objects are inactive. Keeping the ghost awake lets its
            // contacts with sleeping cubes be refreshed.
            ghost->setActivationState(DISABLE_DEACTIVATION);
            ghost->getWorldTransform().setOrigin(ToBullet(TriggerPosition(t, 0, cubes)));
            // The mask leaves out the triggers' own group, so triggers do not pair with each
            // other.
            m_world.addCollisionObject(ghost.get(), btBroadphaseProxy::SensorTrigger,
                                       btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::SensorTrigger);
            m_ghosts.push_back(std::move(ghost));
        }
    }

    // The bodies and ghosts are declared after the world and so destroyed before it; they must
    // leave it first, or it would hold dangling pointers. Going backwards keeps the remaining
    // indices valid as the array shrinks.
    ~RawScene() {
        for (int i = m_world.getNumCollisionObjects() - 1; i >= 0; --i) {
            m_world.removeCollisionObject(m_world.getCollisionObjectArray()[i]);
        }
    }

    void Step(int step, int cubes) {
        for (int t = 0; t < kTriggers; ++t) {
            m_ghosts[static_cast<size_t>(t)]->getWorldTransform().setOrigin(
                ToBullet(TriggerPosition(t, step, cubes)));
        }
        // Zero substeps makes Bullet advance once by exactly kStep, with no time accumulator or
        // interpolation.
        m_world.stepSimulation(kStep, 0);
        for (const auto& ghost : m_ghosts) {
            m_overlaps += CountPenetrating(*ghost);
        }
    }

    long Overlaps() const { return m_overlaps; }

private:
    // The ghost's list holds objects whose bounding boxes overlap, which is too coarse. Each one's
    // broadphase pair leads to its contact manifolds, and the object counts once if at least one
    // contact point touches or penetrates.
    long CountPenetrating(btGhostObject& ghost) {
        long count = 0;
        btOverlappingPairCache& pairs = *m_world.getPairCache();
        for (int i = 0; i < ghost.getNumOverlappingObjects(); ++i) {
            btCollisionObject* other = ghost.getOverlappingObject(i);
            btBroadphasePair* pair =
                pairs.findPair(ghost.getBroadphaseHandle(), other->getBroadphaseHandle());
            // A pair without an algorithm has had no narrow-phase test, so there are no contacts
            // to read.
            if (pair == nullptr || pair->m_algorithm == nullptr) {
                continue;
            }
            // getAllContactManifolds appends, so the previous pair's entries must go first.
            // Resizing to zero keeps the capacity, which avoids an allocation per pair.
            m_manifolds.resize(0);
            pair->m_algorithm->getAllContactManifolds(m_manifolds);
            bool penetrating = false;
            for (int m = 0; m < m_manifolds.size() && !penetrating; ++m) {
                for (int p = 0; p < m_manifolds[m]->getNumContacts() && !penetrating; ++p) {
                    // Bullet also keeps points that are merely near, with a positive distance;
                    // these do not count.
                    penetrating = m_manifolds[m]->getContactPoint(p).getDistance() <= 0;
                }
            }
            count += penetrating ? 1 : 0;
        }
        return count;
    }

    // The world keeps pointers to the four members above it, so they must be declared before it,
    // to be built first and destroyed last.
    btDefaultCollisionConfiguration m_configuration;
    btCollisionDispatcher m_dispatcher{&m_configuration};
    btDbvtBroadphase m_broadphase;
    btSequentialImpulseConstraintSolver m_solver;
    btDiscreteDynamicsWorld m_world{&m_dispatcher, &m_broadphase, &m_solver, &m_configuration};
    btGhostPairCallback m_ghostPairs;
    btBoxShape m_cubeShape;
    btBoxShape m_floorShape;
    btBoxShape m_triggerShape;
    std::unique_ptr<btRigidBody> m_floor;
    std::vector<std::unique_ptr<btRigidBody>> m_cubes;
    std::vector<std::unique_ptr<btGhostObject>> m_ghosts;
    btManifoldArray m_manifolds;
    long m_overlaps = 0;
};

void BM_RawBullet(benchmark::State& state) {
    const int cubes = static_cast<int>(state.range(0));
    RawScene scene(cubes);
    int step = 0;
    for (auto _ : state) {
        scene.Step(++step, cubes);
    }
    state.counters["overlaps/step"] = static_cast<double>(scene.Overlaps()) / step;
}

// Expects at least one time, as it dereferences the minimum's iterator.
double Fastest(const std::vector<double>& times) {
    return *std::min_element(times.begin(), times.end());
}

void Sizes(benchmark::internal::Benchmark* benchmark) {
    for (const int cubes : kSizes) {
        benchmark->Arg(cubes);
    }
    // A fixed iteration count stops the library from choosing its own for each side, which would
    // cover different phases of the fall. Aggregates need at least two repetitions; with one there
    // would be no "min" and the ratios would read "n/a".
    benchmark->Iterations(kSteps)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);
    // The fastest repetition is the one least disturbed by whatever else the machine was doing.
    benchmark->ComputeStatistics("min", Fastest);
    benchmark->Unit(benchmark::kMicrosecond);
}
BENCHMARK(BM_OurPhysics)->Apply(Sizes);
BENCHMARK(BM_RawBullet)->Apply(Sizes);

// Keeps the fastest time per step of every benchmark and size, to compare them at the end.
class FastestReporter final : public benchmark::ConsoleReporter {
public:
    FastestReporter() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.aggregate_name == "min") {
                // Keyed by function name, then argument text, for example "BM_RawBullet" and
                // "1000"; Ratio looks the times up with the same strings.
                m_fastest[run.run_name.function_name][run.run_name.args] = run.GetAdjustedRealTime();
            }
        }
    }

    // "n/a" when either side did not run (a filter on the command line).
    std::string Ratio(int cubes) const {
        const double ours = Fastest("BM_OurPhysics", cubes);
        const double raw = Fastest("BM_RawBullet", cubes);
        if (ours <= 0.0 || raw <= 0.0) {
            return "n/a";
        }
        char text[32];
        // Below 1 means our layer was the faster one. Both times carry the same unit, which
        // cancels out.
        std::snprintf(text, sizeof text, "%.3f", ours / raw);
        return text;
    }

private:
    // Returns 0 for a benchmark or size that was not recorded, which Ratio takes as missing.
    double Fastest(const std::string& benchmark, int cubes) const {
        const auto byBenchmark = m_fastest.find(benchmark);
        if (byBenchmark == m_fastest.end()) {
            return 0.0;
        }
        const auto bySize = byBenchmark->second.find(std::to_string(cubes));
        return bySize != byBenchmark->second.end() ? bySize->second : 0.0;
    }

    std::map<std::string, std::map<std::string, double>> m_fastest;
};

}  // namespace

int main(int argc, char** argv) {
    // Ours and raw repetitions take turns, so that a busy spell of the machine falls on both alike.
    std::vector<char*> arguments(argv, argv + argc);
    // A named string because Initialize takes writable char pointers; it must outlive the parsing.
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    // Goes right after the program name, ahead of the caller's own arguments.
    arguments.insert(arguments.begin() + 1, interleave.data());
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    // Initialize has removed the flags it knows and lowered count, so whatever remains beyond the
    // program name is a mistake and ends the run before anything is timed.
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) {
        return 1;
    }
    FastestReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::printf("\nfastest time per step, ours / raw:\n");
    for (const int cubes : kSizes) {
        // The quoted size is left for the closing line, which prints it on its own.
        if (cubes != kQuotedSize) {
            std::printf("  %5d cubes: %s\n", cubes, reporter.Ratio(cubes).c_str());
        }
    }
    std::printf("physics ratio ours/raw at %d cubes: %s\n", kQuotedSize, reporter.Ratio(kQuotedSize).c_str());
    return 0;
}
