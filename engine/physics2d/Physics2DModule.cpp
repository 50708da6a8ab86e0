/*
 * Connects 2D physics to the engine and takes it off again. Start records the class registration
 * callback, fills the player loop's step hooks, adds the script call table and installs the
 * converter for collision messages; shutdown undoes these in the same order. Start creates no
 * world: that happens in the settings class's start callback, which exists only once
 * RegisterPhysics2DClasses has run.
 */
#include "engine/physics2d/Physics2DModule.h"

#include "engine/core/object/ClassRegistry.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/DistanceJoint2D.h"
#include "engine/physics2d/EdgeCollider2D.h"
#include "engine/physics2d/HingeJoint2D.h"
#include "engine/physics2d/Physics2DManager.h"
#include "engine/physics2d/Physics2DSettings.h"
#include "engine/physics2d/PhysicsMaterial2D.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/SliderJoint2D.h"
#include "engine/physics2d/SpringJoint2D.h"
#include "engine/physics2d/WheelJoint2D.h"
#include "engine/physics2d/internal/ScriptingRecords2D.h"
#include "engine/player/PlayerLoopHooks.h"
#include "engine/scripting/InternalCallTable.h"
#include "engine/scripting/behaviour/ScriptMessageArguments.h"

namespace Orvex
{
// Generated from the managed types of api/physics2d.
std::span<const InternalCallEntry> GetPhysics2DInternalCalls();

void RegisterPhysics2DClasses()
{
    // The one registration here with a clean-up callback: InitializeClass creates the world and
    // manager, and CleanupClass destroys them.
    RegisterClassWithCallbacks<Physics2DSettings>(&Physics2DSettings::InitializeClass, nullptr,
                                                  &Physics2DSettings::CleanupClass);
    RegisterClassWithCallbacks<Rigidbody2D>(&Rigidbody2D::InitializeClass);
    RegisterClassWithCallbacks<Collider2D>(&Collider2D::InitializeClass);
    // From here on, classes are registered without callbacks of their own.
    RegisterClassWithCallbacks<CircleCollider2D>();
    RegisterClassWithCallbacks<PolygonCollider2D>();
    RegisterClassWithCallbacks<PolygonColliderBase2D>();
    RegisterClassWithCallbacks<BoxCollider2D>();
    RegisterClassWithCallbacks<EdgeCollider2D>();
    RegisterClassWithCallbacks<Joint2D>();
    RegisterClassWithCallbacks<AnchoredJoint2D>();
    RegisterClassWithCallbacks<SpringJoint2D>();
    RegisterClassWithCallbacks<DistanceJoint2D>();
    RegisterClassWithCallbacks<HingeJoint2D>();
    RegisterClassWithCallbacks<SliderJoint2D>();
    RegisterClassWithCallbacks<WheelJoint2D>();
    RegisterClassWithCallbacks<PhysicsMaterial2D>();
}

void StartPhysics2DModule()
{
    // Shutdown passes the same function pointer, which identifies the entry to remove.
    AddModuleClassRegistration(&RegisterPhysics2DClasses);
    PlayerLoopHooks& loop = GetPlayerLoopHooks();
    loop.physics2DFixedStep = &Physics2DFixedStep;
    // The per-frame update hangs on the hook after the fixed steps, so it works from the poses
    // those steps left.
    loop.physics2DAfterFixedSteps = &Physics2DDynamicStep;
    AddInternalCallTable(GetPhysics2DInternalCalls());
    GetScriptMessageArgumentHooks().collision2D = &CreateCollision2DForMessage;
}

void ShutdownPhysics2DModule()
{
    RemoveModuleClassRegistration(&RegisterPhysics2DClasses);
    PlayerLoopHooks& loop = GetPlayerLoopHooks();
    // Nulled so that the loop keeps no pointer to a step of a module that has shut down.
    loop.physics2DFixedStep = nullptr;
    loop.physics2DAfterFixedSteps = nullptr;
    RemoveInternalCallTable(GetPhysics2DInternalCalls());
    GetScriptMessageArgumentHooks().collision2D = nullptr;
}

} // namespace Orvex
