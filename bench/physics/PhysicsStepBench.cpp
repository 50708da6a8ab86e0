// Fixed steps of two box scenes through the engine's physics (components,
// kit layer, reports, write-back), beside the same scenes stepped with Bullet
// directly under the same settings: solver iterations, combined friction,
// damping, sleep thresholds and the cap on angular velocity. The ratio is the
// layer's overhead; "awake" counts the bodies still moving at the end, so the
// two sides can be seen to simulate alike.
//   stack:         1,000 boxes in a 10 x 10 x 10 block settling on a plane
//   falling/N:     N boxes dropped in tilted layers onto a plane, 1,000,
//                  4,000 and 10,000; the per-body figure shows how the cost
//                  scales.
//   falling_in_turns/N: the falling scenes of 4,000 and 10,000 boxes with
//                  the two sides stepping in turns in one run, step for
//                  step, so a change of load on the shared machine falls
//                  on both alike: "ours_per_peer" is the run's own ratio
//                  over pairs of steps in both orders, "ours_first" and
//                  "peer_first" the ratio in each order alone, "sums" the
//                  whole run's (bench/physics/StepsInTurns.h), the
//                  benchmark's time the timed side's, "largest_step_ms" its
//                  largest step.
//   whole_run/4000: each side's own run, alone: a fresh falling scene of
//                  4,000 boxes stepped 150 times (3 s of play) and timed as
//                  a whole (the building and the destruction are not), the
//                  two sides' runs alternating, the first side swapped every
//                  pair; "ours_per_peer" is the median of the pairs' ratios,
//                  "sums" all of ours over all of the peer's, the
//                  benchmark's time the timed side's run.
//   destroy/N:     N boxes packed side by side on a plane, stepped once so
//                  their pairs exist, then destroyed one by one in the order
//                  they were made (only the destruction is timed), as when a
//                  level unloads; the per-body figure stays flat when the
//                  cost is linear.

#include "bench/BenchGameObjects.h"
#include "bench/PeerReport.h"
#include "bench/physics/BenchDestruction.h"
#include "bench/physics/StepsInTurns.h"
#include "engine/base/MemoryManager.h"
#include "engine/core/CoreClasses.h"
#include "engine/core/ObjectModelStart.h"
#include "engine/core/managers/ManagerContext.h"
#include "engine/core/scene/DestroyRules.h"
#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/Transform.h"
#include "engine/physics/PhysicsManager.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/physics/Rigidbody.h"
#include "engine/player/PlayerClasses.h"
#include "engine/player/TimeManager.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

namespace Orvex
{
namespace
{
// Activated as the player's start-up does, before main.
struct ActivateLabels
{
    ActivateLabels() { SetUpMemoryForThread(0); }
} sActivateLabels;

constexpr float kStep = 0.02f;
// The engine's defaults, given to the bare world as well.
constexpr int kSolverIterations = 6;
// The default material's friction of 0.5 averaged for a pair; Bullet multiplies the two bodies' frictions.
constexpr float kFriction = 0.70710678f;
constexpr float kAngularDamping = 0.05f;
constexpr float kSleepLinear = 0.15f;
constexpr float kSleepAngular = 0.14f;
constexpr float kMaxAngularVelocity = 7.0f;

struct BoxPose
{
    Vector3f position;
    Quaternionf rotation;
};

struct SceneLayout
{
    std::vector<BoxPose> boxes;
    float groundHalfSize = 50.0f;
};

SceneLayout Stack()
{
    constexpr int kSide = 10;
    constexpr float kSpacing = 1.5f;
    SceneLayout layout;
    for (int i = 0; i < kSide * kSide * kSide; ++i)
    {
        const int x = i % kSide, z = (i / kSide) % kSide, y = i / (kSide * kSide);
        layout.boxes.push_back({Vector3f((x - kSide / 2) * kSpacing, 1.0f + y * kSpacing, (z - kSide / 2) * kSpacing),
                                Quaternionf()});
    }
    return layout;
}

// Two layers of tilted boxes, loosely spaced: they fall, tumble and come to rest.
SceneLayout Falling(int count)
{
    constexpr int kLayers = 2;
    const int side = static_cast<int>(std::ceil(std::sqrt(count / static_cast<float>(kLayers))));
    SceneLayout layout;
    layout.groundHalfSize = side * 1.25f + 10.0f;
    for (int i = 0; i < count; ++i)
    {
        const int x = i % side, z = (i / side) % side, y = i / (side * side);
        const float angle = 0.3f + 0.1f * static_cast<float>(i % 7);
        const float s = std::sin(angle * 0.5f);
        layout.boxes.push_back({Vector3f((x - side / 2) * 2.5f + 0.6f * (y % 2), 2.0f + y * 2.5f, (z - side / 2) * 2.5f),
                                Quaternionf(s * 0.6f, 0.0f, s * 0.8f, std::cos(angle * 0.5f))});
    }
    return layout;
}

// Two layers of boxes side by side on the plane, each touching its neighbours.
SceneLayout Packed(int count)
{
    constexpr int kLayers = 2;
    const int side = static_cast<int>(std::ceil(std::sqrt(count / static_cast<float>(kLayers))));
    SceneLayout layout;
    layout.groundHalfSize = side * 0.5f + 10.0f;
    for (int i = 0; i < count; ++i)
    {
        const int x = i % side, z = (i / side) % side, y = i / (side * side);
        layout.boxes.push_back({Vector3f(x - side / 2, 0.5f + y, z - side / 2), Quaternionf()});
    }
    return layout;
}

// Seconds per body and step, printed as e.g. "1.2us".
void PerBody(benchmark::State& state, const SceneLayout& layout)
{
    state.counters["per body"] =
        benchmark::Counter(static_cast<double>(layout.boxes.size()),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

using bench_objects::AddNew;
using bench_objects::NewGameObject;

void StartEngine()
{
    static const bool started =
        (StartObjectModel({&RegisterCoreClassCallbacks, &RegisterPlayerClassCallbacks, &RegisterPhysicsClassCallbacks}),
         InitializePhysics(), true);
    (void)started;
    if (GetPhysicsManager() != nullptr)
        return;
    auto* time = static_cast<TimeManager*>(CreateGameManagerFromCode(kTimeManagerClassID));
    SetManagerPtrInContext(kTimeManager, time);
    time->SetFixedDeltaTime(kStep);
    SetManagerPtrInContext(kPhysicsManager, CreateGameManagerFromCode(kPhysicsManagerClassID));
}

// The plane first, then one game object with a box collider and a rigidbody per box.
std::vector<GameObject*> BuildOurs(const SceneLayout& layout)
{
    StartEngine();
    GameObject& plane = NewGameObject(Vector3f(0, -0.5f, 0));
    AddNew<BoxCollider>(plane).SetSize(Vector3f(layout.groundHalfSize * 2, 1, layout.groundHalfSize * 2));
    std::vector<GameObject*> objects{&plane};
    for (const BoxPose& pose : layout.boxes)
    {
        GameObject& box = NewGameObject(pose.position, pose.rotation);
        AddNew<BoxCollider>(box);
        AddNew<Rigidbody>(box);
        objects.push_back(&box);
    }
    return objects;
}

using bench_destruction::DestroyGroundLast;
using bench_destruction::TimeDestruction;

void Ours(benchmark::State& state, const SceneLayout& layout)
{
    const std::vector<GameObject*> objects = BuildOurs(layout);
    PhysicsManager& manager = *GetPhysicsManager();
    for (auto _ : state)
        manager.FixedUpdate();
    PerBody(state, layout);
    int awake = 0;
    for (std::size_t i = 1; i < objects.size(); ++i)
        awake += !objects[i]->QueryComponent<Rigidbody>()->IsSleeping();
    state.counters["awake"] = awake;
    DestroyGroundLast(objects);
}

// Bullet's world with the engine's settings, the plane and one body per box.
struct PeerWorld
{
    explicit PeerWorld(const SceneLayout& layout)
        : planeShape(btVector3(layout.groundHalfSize, 0.5f, layout.groundHalfSize)),
          plane(btRigidBody::btRigidBodyConstructionInfo(0, nullptr, &planeShape))
    {
        world.setGravity(btVector3(0, -9.81f, 0));
        world.getSolverInfo().m_numIterations = kSolverIterations;
        plane.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
        plane.setFriction(kFriction);
        world.addRigidBody(&plane);
        btVector3 inertia;
        boxShape.calculateLocalInertia(1.0f, inertia);
        for (const BoxPose& pose : layout.boxes)
        {
            btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &boxShape, inertia);
            info.m_friction = kFriction;
            info.m_angularDamping = kAngularDamping;
            info.m_linearSleepingThreshold = kSleepLinear;
            info.m_angularSleepingThreshold = kSleepAngular;
            auto body = std::make_unique<btRigidBody>(info);
            const Vector3f& p = pose.position;
            const Quaternionf& q = pose.rotation;
            body->setWorldTransform(btTransform(btQuaternion(q.x, q.y, q.z, q.w), btVector3(p.x, p.y, p.z)));
            world.addRigidBody(body.get());
            bodies.push_back(std::move(body));
        }
    }
    ~PeerWorld() { Destroy(); }

    void Step()
    {
        world.stepSimulation(kStep, 0);
        // The engine's cap on spinning bodies.
        for (auto& body : bodies)
        {
            const btVector3 w = body->getAngularVelocity();
            if (body->isActive() && w.length2() > kMaxAngularVelocity * kMaxAngularVelocity)
                body->setAngularVelocity(w * (kMaxAngularVelocity / w.length()));
        }
    }

    // Bodies in the order they were made, the plane last, as the engine's side does.
    void Destroy()
    {
        for (auto& body : bodies)
        {
            world.removeRigidBody(body.get());
            body.reset();
        }
        bodies.clear();
        if (plane.isInWorld())
            world.removeRigidBody(&plane);
    }

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    btBoxShape planeShape;
    btRigidBody plane;
    btBoxShape boxShape{btVector3(0.5f, 0.5f, 0.5f)};
    std::vector<std::unique_ptr<btRigidBody>> bodies;
};

void Peer(benchmark::State& state, const SceneLayout& layout)
{
    PeerWorld peer(layout);
    for (auto _ : state)
        peer.Step();
    PerBody(state, layout);
    int awake = 0;
    for (auto& body : peer.bodies)
        awake += body->isActive();
    state.counters["awake"] = awake;
}

// Per iteration: a packed scene is built and stepped once untimed, then destroyed timed.
void OursDestroy(benchmark::State& state)
{
    const SceneLayout layout = Packed(static_cast<int>(state.range(0)));
    TimeDestruction(
        state,
        [&]
        {
            std::vector<GameObject*> objects = BuildOurs(layout);
            GetPhysicsManager()->FixedUpdate();
            return objects;
        },
        [](const std::vector<GameObject*>& objects) { DestroyGroundLast(objects); });
    PerBody(state, layout);
}

void PeerDestroy(benchmark::State& state)
{
    const SceneLayout layout = Packed(static_cast<int>(state.range(0)));
    TimeDestruction(
        state,
        [&]
        {
            auto peer = std::make_unique<PeerWorld>(layout);
            peer->Step();
            return peer;
        },
        [](std::unique_ptr<PeerWorld>& peer) { peer->Destroy(); });
    PerBody(state, layout);
}

void OursStack(benchmark::State& state)
{
    Ours(state, Stack());
}
void PeerStack(benchmark::State& state)
{
    Peer(state, Stack());
}
void OursFalling(benchmark::State& state)
{
    Ours(state, Falling(static_cast<int>(state.range(0))));
}
void PeerFalling(benchmark::State& state)
{
    Peer(state, Falling(static_cast<int>(state.range(0))));
}

template <typename Step>
double TimedStep(Step&& step)
{
    const auto start = std::chrono::steady_clock::now();
    step();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void FallingInTurns(benchmark::State& state, bool oursTimed)
{
    const SceneLayout layout = Falling(static_cast<int>(state.range(0)));
    const std::vector<GameObject*> objects = BuildOurs(layout);
    PhysicsManager& manager = *GetPhysicsManager();
    PeerWorld peer(layout);
    const bench_peer::LargestFrames largest = bench_physics_turns::StepInTurns(
        state, oursTimed, [&] { return TimedStep([&] { manager.FixedUpdate(); }); },
        [&] { return TimedStep([&] { peer.Step(); }); });
    state.counters["largest_step_ms"] = (oursTimed ? largest.ours : largest.peer) * 1e3;
    int awake = 0;
    if (oursTimed)
        for (std::size_t i = 1; i < objects.size(); ++i)
            awake += !objects[i]->QueryComponent<Rigidbody>()->IsSleeping();
    else
        for (auto& body : peer.bodies)
            awake += body->isActive();
    state.counters["awake"] = awake;
    DestroyGroundLast(objects);
}

constexpr int kWholeRunSteps = 150;

void WholeRuns(benchmark::State& state, bool oursTimed)
{
    const SceneLayout layout = Falling(static_cast<int>(state.range(0)));
    const auto ours = [&layout]
    {
        const std::vector<GameObject*> objects = BuildOurs(layout);
        PhysicsManager& manager = *GetPhysicsManager();
        const double seconds = bench_physics_turns::TimedSteps(kWholeRunSteps, [&] { manager.FixedUpdate(); });
        DestroyGroundLast(objects);
        return seconds;
    };
    const auto peer = [&layout]
    {
        PeerWorld world(layout);
        return bench_physics_turns::TimedSteps(kWholeRunSteps, [&] { world.Step(); });
    };
    bench_physics_turns::WholeRunsInTurns(state, oursTimed, ours, peer);
}

void OursWholeRuns(benchmark::State& state)
{
    WholeRuns(state, true);
}
void PeerWholeRuns(benchmark::State& state)
{
    WholeRuns(state, false);
}

void OursFallingInTurns(benchmark::State& state)
{
    FallingInTurns(state, true);
}
void PeerFallingInTurns(benchmark::State& state)
{
    FallingInTurns(state, false);
}

// Six seconds of play for the stack to settle, three for the falling boxes to land and tumble.
BENCHMARK(OursStack)->Name("ours/stack")->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK(PeerStack)->Name("peer/stack")->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK(OursFalling)->Name("ours/falling")->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(150);
BENCHMARK(PeerFalling)->Name("peer/falling")->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(150);
BENCHMARK(OursFalling)->Name("ours/falling")->Arg(4000)->Unit(benchmark::kMillisecond)->Iterations(150);
BENCHMARK(PeerFalling)->Name("peer/falling")->Arg(4000)->Unit(benchmark::kMillisecond)->Iterations(150);
BENCHMARK(OursFalling)->Name("ours/falling")->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(150);
BENCHMARK(PeerFalling)->Name("peer/falling")->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(150);
BENCHMARK(OursFallingInTurns)
    ->Name("ours/falling_in_turns")
    ->Arg(4000)
    ->Arg(10000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(150);
BENCHMARK(PeerFallingInTurns)
    ->Name("peer/falling_in_turns")
    ->Arg(4000)
    ->Arg(10000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(150);
// Six runs a side, three in each order.
BENCHMARK(OursWholeRuns)
    ->Name("ours/whole_run")
    ->Arg(4000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(6);
BENCHMARK(PeerWholeRuns)
    ->Name("peer/whole_run")
    ->Arg(4000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(6);
BENCHMARK(OursDestroy)->Name("ours/destroy")->Arg(1000)->Arg(4000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(PeerDestroy)->Name("peer/destroy")->Arg(1000)->Arg(4000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
} // namespace Orvex

ORVEX_BENCHMARK_PEER_MAIN_WITH_GOALS({{"falling_in_turns", 1.05}, {"whole_run", 1.05}})
