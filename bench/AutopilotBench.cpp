#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "app/GameComponents.h"
#include "app/Options.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "profile/PrefsName.h"

// The autopilot playing every level headless, the whole game running as it does for a player: game
// seconds per wall second, for the slowest level. Then the physics step on the stage of the level with the
// most bodies, through our layer and through Bullet driven by hand with the same bodies, side by side.
namespace {

constexpr int kLevelCount = 50;
// Levels whose first run was slowest, timed again: one run is only a lower bound, as noise only slows.
constexpr int kRetimedLevels = 3;
constexpr float kStep = 0.02f;
constexpr int kSteps = 500;
constexpr int kRepetitions = 5;

const std::filesystem::path kResources = KALO_RESOURCES;

// A fresh data folder whose stored level is `level`.
std::filesystem::path DataFolderAt(int level) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("kalogame-bench-" + std::to_string(level));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    engine::PreferenceStore(folder / engine::PreferenceStore::kFileName)
        .SetInt(KaloGame::PrefsName::LevelNum, level);
    return folder;
}

// One run of the autopilot from a fresh start until it wins `level`: game seconds per wall second.
double PlayOnce(int level, bool describe) {
    app::Options options;
    options.headless = true;
    options.autoplay = true;
    options.levels = 1;
    options.seed = 7;
    options.dataDirectory = DataFolderAt(level);
    options.resourceDirectory = kResources;
    options.logLevel = engine::LogLevel::Warning;
    std::ostringstream notices;
    std::ostringstream report;
    app::GameApp game(options, *engine::FindDeviceProfile(options.device), notices, report);
    const double gameStart = game.GetEngine().Time().Time();
    const auto wallStart = std::chrono::steady_clock::now();
    game.Run();
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - wallStart;
    const double gameSeconds = game.GetEngine().Time().Time() - gameStart;
    const double factor = gameSeconds / wall.count();
    if (describe) {
        std::string lines = report.str();
        std::replace(lines.begin(), lines.end(), '\n', ';');
        std::printf("level %d: %.1f game s, %.3f wall s: %.0fx (%s)\n", level, gameSeconds, wall.count(),
                    factor, lines.empty() ? "no result" : lines.c_str());
    }
    return factor;
}

struct LevelFactor {
    int level = 0;
    double factor = 0.0;
};

// Every level once, then the slowest ones again, keeping each one's best run: the one least disturbed
// by whatever else the machine was doing. The same seed makes every repetition play the same game.
LevelFactor SlowestLevel() {
    std::vector<LevelFactor> levels;
    for (int level = 1; level <= kLevelCount; ++level) {
        levels.push_back({level, PlayOnce(level, true)});
    }
    const auto slower = [](const LevelFactor& a, const LevelFactor& b) { return a.factor < b.factor; };
    std::sort(levels.begin(), levels.end(), slower);
    for (int i = 0; i < kRetimedLevels; ++i) {
        LevelFactor& slow = levels[static_cast<size_t>(i)];
        for (int repetition = 1; repetition < kRepetitions; ++repetition) {
            slow.factor = std::max(slow.factor, PlayOnce(slow.level, false));
        }
        std::printf("  level %d, best of %d: %.0fx\n", slow.level, kRepetitions, slow.factor);
    }
    return *std::min_element(levels.begin(), levels.end(), slower);
}

// A level's stage on a floor, in our physics world, every body awake as when the hole stirs it all.
struct OurStage {
    engine::Engine engine;
    std::unique_ptr<engine::PhysicsWorld> world;

    explicit OurStage(int level) : engine(Settings()) {
        app::RegisterGameComponents(engine.GetComponentRegistry());
        world = std::make_unique<engine::PhysicsWorld>(engine);
        engine::SceneObject& floor = engine.GetScene().CreateObject("Floor");
        floor.GetTransform().SetPosition({0, -0.5f, 0});
        floor.AddComponent<engine::BoxCollider>(engine::ColliderDef{.size = {14, 1, 20}});
        if (const auto stage =
                engine.GetResources().Load<engine::Template>("Stage/Stage_" + std::to_string(level))) {
            engine.Instantiate(*stage);
        }
        world->OnFixedStep(kStep);
        for (engine::RigidBody* body : world->Bodies()) {
            body->SetVelocity(body->Velocity());
        }
    }

    static engine::EngineSettings Settings() {
        engine::EngineSettings settings;
        settings.virtualClock = true;
        settings.resourceDirectory = kResources;
        return settings;
    }
};

btVector3 ToBullet(engine::Vector3 v) {
    return {v.x, v.y, v.z};
}

// The same bodies written against Bullet directly: a box or sphere each, a compound for composites.
class RawStage {
public:
    explicit RawStage(engine::PhysicsWorld& ours) : m_floorShape(btVector3(7, 0.5f, 10)) {
        m_world.setGravity(btVector3(0, -9.81f, 0));
        Add(&m_floorShape, 0, {0, -0.5f, 0});
        for (engine::RigidBody* body : ours.Bodies()) {
            auto compound = std::make_unique<btCompoundShape>();
            const engine::Vector3 origin = body->Object().GetTransform().Position();
            for (engine::Collider* collider :
                 body->Object().GetComponentsInChildren<engine::Collider>(false)) {
                const engine::Transform& transform = collider->Object().GetTransform();
                const engine::Vector3 scale = transform.LossyScale();
                std::unique_ptr<btCollisionShape> shape;
                if (const auto* box = dynamic_cast<engine::BoxCollider*>(collider)) {
                    const engine::Vector3 size = box->Size();
                    shape = std::make_unique<btBoxShape>(
                        btVector3(size.x * scale.x, size.y * scale.y, size.z * scale.z) * 0.5f);
                } else if (const auto* sphere = dynamic_cast<engine::SphereCollider*>(collider)) {
                    shape = std::make_unique<btSphereShape>(sphere->Radius() * scale.x);
                } else {
                    continue;
                }
                btTransform local;
                local.setIdentity();
                local.setOrigin(ToBullet(transform.Position() - origin));
                compound->addChildShape(local, shape.get());
                m_shapes.push_back(std::move(shape));
            }
            const float mass = body->IsKinematic() ? 0.0f : body->Mass();
            Add(compound.get(), mass, origin);
            m_shapes.push_back(std::move(compound));
        }
    }

    ~RawStage() {
        for (int i = m_world.getNumCollisionObjects() - 1; i >= 0; --i) {
            m_world.removeCollisionObject(m_world.getCollisionObjectArray()[i]);
        }
    }

    void Step() { m_world.stepSimulation(kStep, 0); }

private:
    void Add(btCollisionShape* shape, float mass, engine::Vector3 at) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) {
            shape->calculateLocalInertia(mass, inertia);
        }
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_startWorldTransform.setIdentity();
        info.m_startWorldTransform.setOrigin(ToBullet(at));
        m_bodies.push_back(std::make_unique<btRigidBody>(info));
        m_world.addRigidBody(m_bodies.back().get());
    }

    btDefaultCollisionConfiguration m_configuration;
    btCollisionDispatcher m_dispatcher{&m_configuration};
    btDbvtBroadphase m_broadphase;
    btSequentialImpulseConstraintSolver m_solver;
    btDiscreteDynamicsWorld m_world{&m_dispatcher, &m_broadphase, &m_solver, &m_configuration};
    btBoxShape m_floorShape;
    std::vector<std::unique_ptr<btCollisionShape>> m_shapes;
    std::vector<std::unique_ptr<btRigidBody>> m_bodies;
};

// Seconds per step over kSteps steps.
template <class StepOnce>
double SecondsPerStep(StepOnce step) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kSteps; ++i) {
        step();
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    return elapsed.count() / kSteps;
}

// The level with the most bodies.
int LargestLevel() {
    int largest = 1;
    size_t most = 0;
    for (int level = 1; level <= kLevelCount; ++level) {
        const OurStage stage(level);
        if (stage.world->Bodies().size() > most) {
            most = stage.world->Bodies().size();
            largest = level;
        }
    }
    return largest;
}

}  // namespace

int main() {
    const LevelFactor slowest = SlowestLevel();
    // From everything awake until it settles, a fresh copy each repetition; the two take turns, so that a
    // busy spell of the machine falls on both.
    const int largest = LargestLevel();
    double ourStep = 1e9;
    double rawStep = 1e9;
    size_t bodies = 0;
    for (int repetition = 0; repetition < kRepetitions; ++repetition) {
        OurStage ours(largest);
        RawStage raw(*ours.world);
        bodies = ours.world->Bodies().size();
        ourStep = std::min(ourStep, SecondsPerStep([&] { ours.world->OnFixedStep(kStep); }));
        rawStep = std::min(rawStep, SecondsPerStep([&] { raw.Step(); }));
    }
    std::printf("level %d physics step, %zu bodies settling: ours %.1f us, raw Bullet %.1f us, ratio %.3f\n",
                largest, bodies, ourStep * 1e6, rawStep * 1e6, ourStep / rawStep);
    std::printf("slowest level: %d\n", slowest.level);
    std::printf("real-time factor: %.0f\n", slowest.factor);
    return 0;
}
