#include "engine/physics/PhysicsModule.h"

#include "engine/core/object/ClassRegistry.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Joint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/PhysicsManager.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SpringJoint.h"
#include "engine/player/LevelState.h"
#include "engine/player/PlayerLoopHooks.h"

namespace Orvex
{
namespace
{
template <void (PhysicsManager::*Step)()>
void RunOnManager()
{
    if (PhysicsManager* manager = GetPhysicsManager())
        (manager->*Step)();
}

void LevelWasLoaded(int)
{
    ResetSceneAfterLevelLoad();
}
} // namespace

void RegisterPhysicsClassCallbacks()
{
    RegisterClassWithCallbacks<PhysicsManager>();
    RegisterClassWithCallbacks<Rigidbody>(&Rigidbody::InitializeClass);
    RegisterClassWithCallbacks<Collider>(&Collider::InitializeClass);
    RegisterClassWithCallbacks<BoxCollider>();
    RegisterClassWithCallbacks<SphereCollider>();
    RegisterClassWithCallbacks<CapsuleCollider>();
    RegisterClassWithCallbacks<MeshCollider>(&MeshCollider::InitializeClass);
    RegisterClassWithCallbacks<PhysicMaterial>(&PhysicMaterial::InitializeClass);
    RegisterClassWithCallbacks<ConstantForce>();
    RegisterClassWithCallbacks<Joint>();
    RegisterClassWithCallbacks<HingeJoint>();
    RegisterClassWithCallbacks<FixedJoint>();
    RegisterClassWithCallbacks<SpringJoint>();
    RegisterClassWithCallbacks<CharacterJoint>();
    RegisterClassWithCallbacks<ConfigurableJoint>();
}

void StartPhysicsModule()
{
    AddModuleClassRegistration(&RegisterPhysicsClassCallbacks);
    InitializePhysics();

    PlayerLoopHooks& loop = GetPlayerLoopHooks();
    loop.physicsWhilePaused = &RunOnManager<&PhysicsManager::StepWhilePaused>;
    loop.physicsBeforeFixedSteps = &RunOnManager<&PhysicsManager::RestoreInterpolatedPoses>;
    loop.physicsFixedStep = &RunOnManager<&PhysicsManager::FixedUpdate>;
    loop.physicsAfterFixedSteps = &RunOnManager<&PhysicsManager::Interpolate>;
    GetLevelSwitchHooks().levelWasLoaded = &LevelWasLoaded;
}

void ShutdownPhysicsModule()
{
    PlayerLoopHooks& loop = GetPlayerLoopHooks();
    loop.physicsWhilePaused = nullptr;
    loop.physicsBeforeFixedSteps = nullptr;
    loop.physicsFixedStep = nullptr;
    loop.physicsAfterFixedSteps = nullptr;
    if (GetLevelSwitchHooks().levelWasLoaded == &LevelWasLoaded)
        GetLevelSwitchHooks().levelWasLoaded = nullptr;

    CleanupPhysics();
    RemoveModuleClassRegistration(&RegisterPhysicsClassCallbacks);
}

} // namespace Orvex
