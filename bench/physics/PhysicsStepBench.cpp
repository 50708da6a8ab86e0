// 1,000 boxes settling on a plane: milliseconds per fixed step through the
// engine's physics (components, kit layer, reports, write-back), beside the
// same scene stepped with Bullet directly. The ratio of the two is the
// layer's overhead.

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

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <memory>
#include <vector>

namespace Orvex
{
namespace
{
constexpr int kSide = 10; // 10 x 10 x 10 boxes
constexpr float kStep = 0.02f;
constexpr float kSpacing = 1.5f;

Vector3f BoxPosition(int i)
{
    const int x = i % kSide, z = (i / kSide) % kSide, y = i / (kSide * kSide);
    return {(x - kSide / 2) * kSpacing, 1.0f + y * kSpacing, (z - kSide / 2) * kSpacing};
}

GameObject& NewGameObject(const Vector3f& position)
{
    auto* gameObject = ProduceObject<GameObject>();
    gameObject->Reset();
    auto* transform = ProduceObject<Transform>();
    transform->Reset();
    gameObject->AddComponentInternal(*transform);
    gameObject->Activate();
    transform->SetPosition(position);
    return *gameObject;
}

template <class T>
T& AddNew(GameObject& gameObject)
{
    T* component = ProduceObject<T>();
    component->Reset();
    gameObject.AddComponentInternal(*component);
    return *component;
}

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

void EngineLayer(benchmark::State& state)
{
    StartEngine();
    GameObject& plane = NewGameObject(Vector3f(0, -0.5f, 0));
    AddNew<BoxCollider>(plane).SetSize(Vector3f(100, 1, 100));
    std::vector<GameObject*> boxes;
    for (int i = 0; i < kSide * kSide * kSide; ++i)
    {
        GameObject& box = NewGameObject(BoxPosition(i));
        AddNew<BoxCollider>(box);
        AddNew<Rigidbody>(box);
        boxes.push_back(&box);
    }
    PhysicsManager& manager = *GetPhysicsManager();
    for (auto _ : state)
        manager.FixedUpdate();
    for (GameObject* box : boxes)
        DestroyObjectHighLevel(box);
    DestroyObjectHighLevel(&plane);
}
BENCHMARK(EngineLayer)->Unit(benchmark::kMillisecond)->Iterations(300);

void BulletDirect(benchmark::State& state)
{
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
    world.setGravity(btVector3(0, -9.81f, 0));
    btBoxShape planeShape(btVector3(50, 0.5f, 50));
    btRigidBody plane(btRigidBody::btRigidBodyConstructionInfo(0, nullptr, &planeShape));
    plane.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
    world.addRigidBody(&plane);
    btBoxShape boxShape(btVector3(0.5f, 0.5f, 0.5f));
    btVector3 inertia;
    boxShape.calculateLocalInertia(1.0f, inertia);
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    for (int i = 0; i < kSide * kSide * kSide; ++i)
    {
        auto body =
            std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(1.0f, nullptr, &boxShape, inertia));
        const Vector3f p = BoxPosition(i);
        body->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
        world.addRigidBody(body.get());
        bodies.push_back(std::move(body));
    }
    for (auto _ : state)
        world.stepSimulation(kStep, 0);
    for (auto& body : bodies)
        world.removeRigidBody(body.get());
    world.removeRigidBody(&plane);
}
BENCHMARK(BulletDirect)->Unit(benchmark::kMillisecond)->Iterations(300);

} // namespace
} // namespace Orvex
