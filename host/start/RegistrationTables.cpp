/*
 * Fills the engine's class registry by calling the registration functions of the engine modules
 * one after another, and supplies the script module hook, which has nothing to do where scripts
 * are compiled at run time. Neither function takes arguments, returns a result or keeps state
 * here; the effect lies wholly in what the called modules record. The sequence of calls is
 * therefore the one thing this code decides.
 */
#include "host/start/RegistrationTables.h"

#include "engine/animation/animator/AnimatorModule.h"
#include "engine/animation/controller/AnimatorControllerModule.h"
#include "engine/animation/legacy/LegacyAnimationModule.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/CoreClasses.h"
#include "engine/gui/GUIModule.h"
#include "engine/mesh/MeshModule.h"
#include "engine/navigation/NavigationModule.h"
#include "engine/particles/ParticlesModule.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/cloth/ClothModule.h"
#include "engine/physics2d/Physics2DModule.h"
#include "engine/player/PlayerModule.h"
#include "engine/render/RenderModule.h"
#include "engine/scripting/MonoManager.h"
#include "engine/scripting/behaviour/ScriptComponentClasses.h"
#include "engine/serialize/assets/AssetsModule.h"
#include "engine/serialize/streaming/StreamingModule.h"
#include "engine/shaders/assets/ShadersModule.h"
#include "engine/sprites/SpritesModule.h"
#include "engine/terrain/TerrainModule.h"
#include "engine/text/TextModule.h"
#include "engine/textures/TexturesModule.h"
#include "engine/ui/UIModule.h"

namespace Orvex
{
void RegisterScriptModules()
{
    // The runtime compiles scripts just in time here: there are no
    // ahead-of-time modules to register, and exported functions are found in
    // the executable's own symbol table.
}

// The list is written out by hand, so a module added to the engine is absent for callers of this
// function until its call is added here too.
void RegisterAllClasses()
{
    // The classes the module starts record, in layer order.
    RegisterCoreClassCallbacks();
    // Core classes are recorded before this point, ahead of the modules layered on them. Put a new
    // call after those of the layers it builds on.
    RegisterAssetsClasses();
    RegisterAudioModuleClasses();
    RegisterScriptingClassCallbacks();
    RegisterScriptComponentClassCallbacks();
    RegisterStreamingClasses();
    RegisterPlayerModuleClasses();
    RegisterPhysicsClassCallbacks();
    RegisterPhysics2DClasses();
    RegisterNavigationClasses();
    RegisterTerrainClasses();
    RegisterTexturesClasses();
    RegisterSpritesClasses();
    RegisterTextClasses();
    RegisterShadersClasses();
    RegisterRenderClasses();
    RegisterMeshClasses();
    RegisterParticlesClasses();
    RegisterClothClassCallbacks();
    RegisterLegacyAnimationClasses();
    RegisterUIClasses();
    RegisterGUIClasses();
    RegisterAnimatorControllerClasses();
    RegisterAnimatorClasses();
}

} // namespace Orvex
