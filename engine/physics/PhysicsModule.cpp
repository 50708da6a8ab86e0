/*
 * Connects physics to the engine through hook tables that hold function pointers.
 * StartPhysicsModule registers the classes, brings up the kit and then fills the hooks for the
 * player loop, level switches, script messages and primitive objects. From then on the loop
 * reaches the PhysicsManager through RunOnManager. ShutdownPhysicsModule empties the hooks before
 * it takes the kit down, so that no hook leads into physics that is already gone.
 */
#include "engine/physics/PhysicsModule.h"

#include "engine/core/messages/MessageIdentifier.h"
#include "engine/core/object/ClassRegistry.h"
#include "engine/core/scene/PrimitiveObjects.h"
#include "engine/physics/CharacterController.h"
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
#include "engine/physics/PrimitiveColliderFit.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/physics/RaycastCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SpringJoint.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/bindings/ScriptRecords.h"
#include "engine/player/LevelState.h"
#include "engine/player/PlayerLoopHooks.h"
#include "engine/scripting/InternalCallTable.h"
#include "engine/scripting/behaviour/ScriptMessageArguments.h"

#include <span>

namespace Orvex
{
// The generated table of the calls of the managed types in api/physics.
std::span<const InternalCallEntry> GetPhysicsInternalCalls();

namespace
{
// Makes a plain function out of a manager method, since the loop hooks carry no object. Each
// method given as the template argument yields its own function. The manager is looked up on every
// call, so a replaced manager is picked up, and without one the step is skipped.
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

// The data of a collision message is the physics step's record.
ScriptingObjectPtr ScriptCollisionArgument(const MessageData& data)
{
    // The cast relies on this hook being used for collision messages only, whose data is a
    // CollisionRecord. A message without data gives a null script argument.
    const auto* record = reinterpret_cast<const CollisionRecord*>(data.data);
    return record != nullptr ? MakeScriptCollision(*record) : nullptr;
}
} // namespace

// Classes with static setup pass their InitializeClass along; PhysicMaterial's, for one, registers
// its renamed field. A new physics component needs a line here as well.
void RegisterPhysicsClassCallbacks()
{
    RegisterClassWithCallbacks<PhysicsManager>();
    RegisterClassWithCallbacks<Rigidbody>(&Rigidbody::InitializeClass);
    RegisterClassWithCallbacks<Collider>(&Collider::InitializeClass);
    RegisterClassWithCallbacks<BoxCollider>();
    RegisterClassWithCallbacks<SphereCollider>();
    RegisterClassWithCallbacks<CapsuleCollider>();
    RegisterClassWithCallbacks<MeshCollider>(&MeshCollider::InitializeClass);
    RegisterClassWithCallbacks<CharacterController>(&CharacterController::InitializeClass);
    RegisterClassWithCallbacks<WheelCollider>();
    RegisterClassWithCallbacks<RaycastCollider>();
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
    // Comes before the loop hooks are set, so the first step that runs finds the kit initialized.
    InitializePhysics();

    PlayerLoopHooks& loop = GetPlayerLoopHooks();
    loop.physicsWhilePaused = &RunOnManager<&PhysicsManager::StepWhilePaused>;
    loop.physicsBeforeFixedSteps = &RunOnManager<&PhysicsManager::RestoreInterpolatedPoses>;
    loop.physicsFixedStep = &RunOnManager<&PhysicsManager::FixedUpdate>;
    loop.physicsAfterFixedSteps = &RunOnManager<&PhysicsManager::Interpolate>;
    GetLevelSwitchHooks().levelWasLoaded = &LevelWasLoaded;
    GetScriptMessageArgumentHooks().collision = &ScriptCollisionArgument;
    AddInternalCallTable(GetPhysicsInternalCalls());
    // The hook takes a plain Component, and the cast is unchecked: the caller must pass a capsule
    // collider.
    GetPrimitiveHooks().setCapsuleHeight = [](Component& capsule, float height)
    { static_cast<CapsuleCollider&>(capsule).SetHeight(height); };
    GetPrimitiveHooks().fitColliderToMesh = &FitColliderToMesh;
}

void ShutdownPhysicsModule()
{
    PlayerLoopHooks& loop = GetPlayerLoopHooks();
    loop.physicsWhilePaused = nullptr;
    GetPrimitiveHooks().setCapsuleHeight = nullptr;
    GetPrimitiveHooks().fitColliderToMesh = nullptr;
    loop.physicsBeforeFixedSteps = nullptr;
    loop.physicsFixedStep = nullptr;
    loop.physicsAfterFixedSteps = nullptr;
    // Cleared only if it is still this module's function, so a handler that someone else has
    // installed since stays in place. The same goes for the collision argument below.
    if (GetLevelSwitchHooks().levelWasLoaded == &LevelWasLoaded)
        GetLevelSwitchHooks().levelWasLoaded = nullptr;
    if (GetScriptMessageArgumentHooks().collision == &ScriptCollisionArgument)
        GetScriptMessageArgumentHooks().collision = nullptr;
    RemoveInternalCallTable(GetPhysicsInternalCalls());

    // The classes stay registered until the kit and its scenes are cleaned up, the reverse of the
    // order at start. Removal takes the same function pointer that was added.
    CleanupPhysics();
    RemoveModuleClassRegistration(&RegisterPhysicsClassCallbacks);
}

} // namespace Orvex
