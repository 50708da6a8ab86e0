// Fixed steps of a pyramid of boxes through the engine's 2D physics
// (components, listener, write-back) beside the same pyramid stepped with
// Box2D directly under the same settings (8 velocity and 3 position
// iterations, 20 ms steps, friction 0.4, the rigidbody's angular drag of
// 0.05). Pyramids of 20, 40 and 60 rows: 210, 820 and 1,830 boxes, all awake
// while they settle. Both sides then step the very same scene: the in-turns
// and whole-run cases fail the run when the two pyramids did not end in the
// same poses, bit for bit.
// pyramid_in_turns/R: the same pyramids with the two sides stepping in turns
// in one run, step for step, so a change of load on the shared machine falls
// on both alike: "ours_per_peer" is the run's own ratio over pairs of steps in
// both orders, "ours_first" and "peer_first" the ratio in each order alone,
// "sums" the whole run's (bench/physics/StepsInTurns.h), the benchmark's time
// the timed side's, "largest_step_ms" its largest step.
// whole_run/60: each side's own run, alone: a fresh 60-row pyramid stepped
// 600 times (12 s of play) and timed as a whole (the building and the
// destruction are not), the two sides' runs alternating, the first side
// swapped every pair; "ours_per_peer" is the median of the pairs' ratios,
// "sums" all of ours over all of the peer's, the benchmark's time the timed
// side's run.
// destroy/R: a pyramid of R rows (45, 90 and 141: 1,035, 4,095 and 10,011
// boxes) stepped once so its contacts exist, then destroyed box by box in the
// order they were made (only the destruction is timed), as when a level
// unloads; the per-body figure stays flat when the cost is linear.
// callback_removes/N: N boxes land on the ground in one step, and each box's
// collision-enter handler deactivates its own game object while the other
// boxes' messages wait to be delivered, as a script that removes what it hits
// would (only that step is timed); bare Box2D steps once and destroys each
// body that touched. The per-body figure stays flat when the cost is linear.
// build/R: the same pyramids built from code (a collider, then a rigidbody per
// box) and stepped once, as a level made by a script; only the building and the
// first step are timed, the destruction is not.

#include "bench/BenchGameObjects.h"
#include "bench/PeerReport.h"
#include "bench/physics/BenchDestruction.h"
#include "bench/physics/StepsInTurns.h"
#include "engine/base/MemoryManager.h"
#include "engine/core/CoreClasses.h"
#include "engine/core/ObjectModelStart.h"
#include "engine/core/managers/ManagerContext.h"
#include "engine/core/messages/EngineMessages.h"
#include "engine/core/messages/MessageHandler.h"
#include "engine/core/object/ClassImplementation.h"
#include "engine/core/scene/DestroyRules.h"
#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/Transform.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Physics2DManager.h"
#include "engine/physics2d/Physics2DModule.h"
#include "engine/physics2d/Physics2DSettings.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/player/PlayerClasses.h"

#include <box2d/box2d.h>

#include <chrono>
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

// A box's handler that takes its own game object away when it first touches anything.
class LeaveOnContact2D : public Component
{
    ORVEX_OBJECT_CLASS(LeaveOnContact2D, Component, 226)
public:
    LeaveOnContact2D(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode) {}
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
    static void InitializeClass()
    {
        RegisterMessageCallback(
            kClassID, kCollisionEnter2D,
            [](Object* receiver, int, MessageData&)
            { static_cast<Component*>(receiver)->GetGameObject().SetActive(false); },
            kMessageCollision2D);
    }
};

ORVEX_TRANSFER_BASE_FIELDS_ONLY(LeaveOnContact2D)
ORVEX_IMPLEMENT_CLASS(LeaveOnContact2D)

void RegisterBenchClasses()
{
    RegisterClassWithCallbacks<LeaveOnContact2D>(&LeaveOnContact2D::InitializeClass);
}

constexpr float kStep = 0.02f;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
constexpr float kGroundHalfWidth = 80.0f;
constexpr float kFriction = 0.4f;     // the engine's default material
constexpr float kAngularDrag = 0.05f; // the engine's default rigidbody

// Row r (from the bottom) of a pyramid of `rows` holds rows - r boxes of 1 x 1.
std::vector<Vector2f> Pyramid(int rows)
{
    std::vector<Vector2f> boxes;
    for (int r = 0; r < rows; ++r)
        for (int i = 0; i < rows - r; ++i)
            boxes.emplace_back((i - (rows - r) * 0.5f) * 1.05f, 0.5f + r * 1.0f);
    return boxes;
}

GameObject& NewGameObject(const Vector2f& position)
{
    return bench_objects::NewGameObject(Vector3f(position.x, position.y, 0.0f));
}

using bench_objects::AddNew;

void StartEngine()
{
    static const bool started = (StartObjectModel({&RegisterCoreClassCallbacks, &RegisterPlayerClassCallbacks,
                                                   &RegisterPhysics2DClasses, &RegisterBenchClasses}),
                                 true);
    (void)started;
    if (GetGameManagerByIndex(kPhysics2DSettingsManager) != nullptr)
        return;
    Object* settings = CreateGameManagerFromCode(kPhysics2DSettingsClassID);
    SetManagerPtrInContext(kPhysics2DSettingsManager, settings);
    static_cast<Physics2DSettings*>(settings)->AwakeAfterLoad(kAwakeDefault);
}

// The ground first, then one game object with a box collider and a rigidbody per box.
std::vector<GameObject*> BuildOurs(int rows)
{
    StartEngine();
    GameObject& ground = NewGameObject(Vector2f(0.0f, -0.5f));
    AddNew<BoxCollider2D>(ground).SetSize(Vector2f(kGroundHalfWidth * 2.0f, 1.0f));
    std::vector<GameObject*> objects{&ground};
    for (const Vector2f& position : Pyramid(rows))
    {
        GameObject& box = NewGameObject(position);
        AddNew<BoxCollider2D>(box);
        AddNew<Rigidbody2D>(box);
        objects.push_back(&box);
    }
    return objects;
}

using bench_destruction::DestroyGroundLast;
using bench_destruction::TimeDestruction;

void Ours(benchmark::State& state)
{
    const std::vector<GameObject*> objects = BuildOurs(static_cast<int>(state.range(0)));
    Physics2DManager& manager = *GetPhysics2DManager();
    for (auto _ : state)
        manager.FixedUpdate();
    DestroyGroundLast(objects);
}

// Box2D's side of a scene: a ground of the given half width under unit boxes at the positions, each with the
// engine's friction; the boxes are listed in the order made when a list is given. Returns the ground.
b2Body* AddPeerGroundAndBoxes(b2World& world, float groundHalfWidth, const std::vector<Vector2f>& positions,
                              std::vector<b2Body*>* boxes)
{
    b2BodyDef groundDef;
    groundDef.position.Set(0.0f, -0.5f);
    b2Body* ground = world.CreateBody(&groundDef);
    b2PolygonShape groundShape;
    groundShape.SetAsBox(groundHalfWidth, 0.5f);
    b2FixtureDef groundFixture;
    groundFixture.shape = &groundShape;
    groundFixture.friction = kFriction;
    ground->CreateFixture(&groundFixture);
    b2PolygonShape boxShape;
    boxShape.SetAsBox(0.5f, 0.5f);
    b2FixtureDef boxFixture;
    boxFixture.shape = &boxShape;
    boxFixture.density = 1.0f;
    boxFixture.friction = kFriction;
    for (const Vector2f& position : positions)
    {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.angularDamping = kAngularDrag;
        def.position.Set(position.x, position.y);
        b2Body* box = world.CreateBody(&def);
        box->CreateFixture(&boxFixture);
        if (boxes != nullptr)
            boxes->push_back(box);
    }
    return ground;
}

// Box2D's world with the engine's settings, the ground and one body per box.
struct PeerWorld
{
    explicit PeerWorld(int rows) { ground = AddPeerGroundAndBoxes(world, kGroundHalfWidth, Pyramid(rows), &boxes); }

    void Step() { world.Step(kStep, kVelocityIterations, kPositionIterations); }

    // Bodies in the order they were made, the ground last, as the engine's side does.
    void Destroy()
    {
        for (b2Body* box : boxes)
            world.DestroyBody(box);
        boxes.clear();
        world.DestroyBody(ground);
    }

    b2World world{b2Vec2(0.0f, -9.81f)};
    b2Body* ground = nullptr;
    std::vector<b2Body*> boxes;
};

void Peer(benchmark::State& state)
{
    PeerWorld peer(static_cast<int>(state.range(0)));
    for (auto _ : state)
        peer.Step();
}

// Each box's position and angle, in the order the boxes were made.
using Poses = std::vector<float>;

void AddPose(Poses& poses, const b2Body& body)
{
    poses.insert(poses.end(), {body.GetPosition().x, body.GetPosition().y, body.GetAngle()});
}

// Ours: the objects after the ground.
Poses PosesOf(const std::vector<GameObject*>& objects)
{
    Poses poses;
    for (std::size_t i = 1; i < objects.size(); ++i)
        if (const Rigidbody2D* rigidbody = objects[i]->QueryComponent<Rigidbody2D>();
            rigidbody != nullptr && rigidbody->GetBody() != nullptr)
            AddPose(poses, *rigidbody->GetBody());
    return poses;
}

Poses PosesOf(const PeerWorld& peer)
{
    Poses poses;
    for (const b2Body* box : peer.boxes)
        AddPose(poses, *box);
    return poses;
}

// A comparison of two different scenes would say nothing of the wrapper.
void CheckSameScene(benchmark::State& state, const Poses& ours, const Poses& peer)
{
    if (ours.empty() || ours != peer)
        state.SkipWithError("the two sides' pyramids did not end in the same poses");
}

template <typename Step>
double TimedStep(Step&& step)
{
    const auto start = std::chrono::steady_clock::now();
    step();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void PyramidInTurns(benchmark::State& state, bool oursTimed)
{
    const int rows = static_cast<int>(state.range(0));
    const std::vector<GameObject*> objects = BuildOurs(rows);
    Physics2DManager& manager = *GetPhysics2DManager();
    PeerWorld peer(rows);
    const bench_peer::LargestFrames largest = bench_physics_turns::StepInTurns(
        state, oursTimed, [&] { return TimedStep([&] { manager.FixedUpdate(); }); },
        [&] { return TimedStep([&] { peer.Step(); }); });
    state.counters["largest_step_ms"] = (oursTimed ? largest.ours : largest.peer) * 1e3;
    CheckSameScene(state, PosesOf(objects), PosesOf(peer));
    DestroyGroundLast(objects);
}

constexpr int kWholeRunSteps = 600;

void WholeRuns(benchmark::State& state, bool oursTimed)
{
    const int rows = static_cast<int>(state.range(0));
    // Every run of a side ends the same way: the last one's poses are kept.
    Poses oursPoses, peerPoses;
    const auto ours = [rows, &oursPoses]
    {
        const std::vector<GameObject*> objects = BuildOurs(rows);
        Physics2DManager& manager = *GetPhysics2DManager();
        const double seconds = bench_physics_turns::TimedSteps(kWholeRunSteps, [&] { manager.FixedUpdate(); });
        oursPoses = PosesOf(objects);
        DestroyGroundLast(objects);
        return seconds;
    };
    const auto peer = [rows, &peerPoses]
    {
        PeerWorld world(rows);
        const double seconds = bench_physics_turns::TimedSteps(kWholeRunSteps, [&] { world.Step(); });
        peerPoses = PosesOf(world);
        return seconds;
    };
    bench_physics_turns::WholeRunsInTurns(state, oursTimed, ours, peer);
    CheckSameScene(state, oursPoses, peerPoses);
}

void OursWholeRuns(benchmark::State& state)
{
    WholeRuns(state, true);
}
void PeerWholeRuns(benchmark::State& state)
{
    WholeRuns(state, false);
}

void OursPyramidInTurns(benchmark::State& state)
{
    PyramidInTurns(state, true);
}
void PeerPyramidInTurns(benchmark::State& state)
{
    PyramidInTurns(state, false);
}

// A row of boxes just above the ground, apart from each other.
std::vector<Vector2f> Row(int count)
{
    std::vector<Vector2f> boxes;
    for (int i = 0; i < count; ++i)
        boxes.emplace_back((i - count * 0.5f) * 1.5f, 0.51f);
    return boxes;
}

void OursCallbackRemoves(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state)
    {
        state.PauseTiming();
        StartEngine();
        GameObject& ground = NewGameObject(Vector2f(0.0f, -0.5f));
        AddNew<BoxCollider2D>(ground).SetSize(Vector2f(count * 1.5f + 10.0f, 1.0f));
        std::vector<GameObject*> objects{&ground};
        for (const Vector2f& position : Row(count))
        {
            GameObject& box = NewGameObject(position);
            AddNew<BoxCollider2D>(box);
            AddNew<Rigidbody2D>(box);
            AddNew<LeaveOnContact2D>(box);
            objects.push_back(&box);
        }
        CreatePendingColliderShapes();
        state.ResumeTiming();
        GetPhysics2DManager()->FixedUpdate();
        state.PauseTiming();
        DestroyGroundLast(objects);
        state.ResumeTiming();
    }
    state.counters["per body"] = benchmark::Counter(
        static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Box2D's side: the step, then each body touching something destroyed.
class TouchedBodies : public b2ContactListener
{
public:
    void BeginContact(b2Contact* contact) override
    {
        for (b2Body* body : {contact->GetFixtureA()->GetBody(), contact->GetFixtureB()->GetBody()})
            if (body->GetType() == b2_dynamicBody)
                touched.push_back(body);
    }
    std::vector<b2Body*> touched;
};

void PeerCallbackRemoves(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state)
    {
        state.PauseTiming();
        {
            b2World world(b2Vec2(0.0f, -9.81f));
            TouchedBodies listener;
            world.SetContactListener(&listener);
            AddPeerGroundAndBoxes(world, count * 0.75f + 5.0f, Row(count), nullptr);
            state.ResumeTiming();
            world.Step(kStep, kVelocityIterations, kPositionIterations);
            for (b2Body* body : listener.touched)
                world.DestroyBody(body);
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    state.counters["per body"] = benchmark::Counter(
        static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Seconds per box, printed as e.g. "1.2us".
void PerBox(benchmark::State& state)
{
    const double rows = static_cast<double>(state.range(0));
    state.counters["per body"] = benchmark::Counter(
        rows * (rows + 1) / 2, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Per iteration: a pyramid is built and stepped once untimed, then destroyed timed.
void OursDestroy(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    TimeDestruction(
        state,
        [rows]
        {
            std::vector<GameObject*> objects = BuildOurs(rows);
            GetPhysics2DManager()->FixedUpdate();
            return objects;
        },
        [](const std::vector<GameObject*>& objects) { DestroyGroundLast(objects); });
    PerBox(state);
}

void PeerDestroy(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    TimeDestruction(
        state,
        [rows]
        {
            auto peer = std::make_unique<PeerWorld>(rows);
            peer->Step();
            return peer;
        },
        [](std::unique_ptr<PeerWorld>& peer) { peer->Destroy(); });
    PerBox(state);
}

// Per iteration: a pyramid is built and stepped once timed, then destroyed untimed.
void OursBuild(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    for (auto _ : state)
    {
        std::vector<GameObject*> objects = BuildOurs(rows);
        GetPhysics2DManager()->FixedUpdate();
        state.PauseTiming();
        DestroyGroundLast(objects);
        state.ResumeTiming();
    }
    PerBox(state);
}

void PeerBuild(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    for (auto _ : state)
    {
        auto peer = std::make_unique<PeerWorld>(rows);
        peer->Step();
        state.PauseTiming();
        peer.reset();
        state.ResumeTiming();
    }
    PerBox(state);
}

// 100 steps: two seconds of settling, in which the pyramids stay awake.
BENCHMARK(Ours)->Name("ours/pyramid")->Arg(20)->Arg(40)->Arg(60)->Unit(benchmark::kMillisecond)->Iterations(100);
BENCHMARK(Peer)->Name("peer/pyramid")->Arg(20)->Arg(40)->Arg(60)->Unit(benchmark::kMillisecond)->Iterations(100);
BENCHMARK(OursPyramidInTurns)
    ->Name("ours/pyramid_in_turns")
    ->Arg(20)
    ->Arg(40)
    ->Arg(60)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(100);
BENCHMARK(PeerPyramidInTurns)
    ->Name("peer/pyramid_in_turns")
    ->Arg(20)
    ->Arg(40)
    ->Arg(60)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(100);
// Six runs a side, three in each order.
BENCHMARK(OursWholeRuns)
    ->Name("ours/whole_run")
    ->Arg(60)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(6);
BENCHMARK(PeerWholeRuns)
    ->Name("peer/whole_run")
    ->Arg(60)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(6);
BENCHMARK(OursDestroy)->Name("ours/destroy")->Arg(45)->Arg(90)->Arg(141)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(PeerDestroy)->Name("peer/destroy")->Arg(45)->Arg(90)->Arg(141)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(OursCallbackRemoves)
    ->Name("ours/callback_removes")
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK(PeerCallbackRemoves)
    ->Name("peer/callback_removes")
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK(OursBuild)->Name("ours/build")->Arg(45)->Arg(90)->Arg(141)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(PeerBuild)->Name("peer/build")->Arg(45)->Arg(90)->Arg(141)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
} // namespace Orvex

ORVEX_BENCHMARK_PEER_MAIN_WITH_GOALS({{"pyramid_in_turns", 1.05}, {"whole_run", 1.05}})
