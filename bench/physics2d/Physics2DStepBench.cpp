// Fixed steps of a pyramid of boxes through the engine's 2D physics
// (components, listener, write-back) beside the same pyramid stepped with
// Box2D directly under the same settings (8 velocity and 3 position
// iterations, 20 ms steps, friction 0.4). Pyramids of 20, 40 and 60 rows: 210, 820 and
// 1,830 boxes, all awake while they settle.

#include "bench/BenchGameObjects.h"
#include "bench/PeerReport.h"
#include "engine/core/CoreClasses.h"
#include "engine/core/ObjectModelStart.h"
#include "engine/core/managers/ManagerContext.h"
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

#include <vector>

namespace Orvex
{
namespace
{
constexpr float kStep = 0.02f;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
constexpr float kGroundHalfWidth = 80.0f;
constexpr float kFriction = 0.4f; // the engine's default material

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
    static const bool started =
        (StartObjectModel({&RegisterCoreClassCallbacks, &RegisterPlayerClassCallbacks, &RegisterPhysics2DClasses}),
         true);
    (void)started;
    if (GetGameManagerByIndex(kPhysics2DSettingsManager) != nullptr)
        return;
    Object* settings = CreateGameManagerFromCode(kPhysics2DSettingsClassID);
    SetManagerPtrInContext(kPhysics2DSettingsManager, settings);
    static_cast<Physics2DSettings*>(settings)->AwakeAfterLoad(kAwakeDefault);
}

void Ours(benchmark::State& state)
{
    StartEngine();
    GameObject& ground = NewGameObject(Vector2f(0.0f, -0.5f));
    AddNew<BoxCollider2D>(ground).SetSize(Vector2f(kGroundHalfWidth * 2.0f, 1.0f));
    std::vector<GameObject*> boxes;
    for (const Vector2f& position : Pyramid(static_cast<int>(state.range(0))))
    {
        GameObject& box = NewGameObject(position);
        AddNew<BoxCollider2D>(box);
        AddNew<Rigidbody2D>(box);
        boxes.push_back(&box);
    }
    Physics2DManager& manager = *GetPhysics2DManager();
    for (auto _ : state)
        manager.FixedUpdate();
    for (GameObject* box : boxes)
        DestroyObjectHighLevel(box);
    DestroyObjectHighLevel(&ground);
}

void Peer(benchmark::State& state)
{
    b2World world(b2Vec2(0.0f, -9.81f));
    b2BodyDef groundDef;
    groundDef.position.Set(0.0f, -0.5f);
    b2Body* ground = world.CreateBody(&groundDef);
    b2PolygonShape groundShape;
    groundShape.SetAsBox(kGroundHalfWidth, 0.5f);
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
    for (const Vector2f& position : Pyramid(static_cast<int>(state.range(0))))
    {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(position.x, position.y);
        world.CreateBody(&def)->CreateFixture(&boxFixture);
    }
    for (auto _ : state)
        world.Step(kStep, kVelocityIterations, kPositionIterations);
}

// 100 steps: two seconds of settling, in which the pyramids stay awake.
BENCHMARK(Ours)->Name("ours/pyramid")->Arg(20)->Arg(40)->Arg(60)->Unit(benchmark::kMillisecond)->Iterations(100);
BENCHMARK(Peer)->Name("peer/pyramid")->Arg(20)->Arg(40)->Arg(60)->Unit(benchmark::kMillisecond)->Iterations(100);

} // namespace
} // namespace Orvex

ORVEX_BENCHMARK_PEER_MAIN()
