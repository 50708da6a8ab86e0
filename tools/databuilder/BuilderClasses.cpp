#include "tools/databuilder/BuilderEngine.h"

#include "engine/core/CoreClasses.h"
#include "engine/mesh/MeshModule.h"
#include "engine/player/PlayerClasses.h"
#include "engine/render/RenderModule.h"
#include "engine/scripting/MonoManager.h"
#include "engine/scripting/behaviour/ScriptComponentClasses.h"
#include "engine/shaders/assets/ShadersModule.h"
#include "engine/textures/TexturesModule.h"

namespace Orvex
{
void RegisterBuilderClasses()
{
    RegisterCoreClassCallbacks();
    RegisterPlayerClassCallbacks();
    // Script assets and components; their fields need the script runtime (--scripts).
    RegisterScriptingClassCallbacks();
    RegisterScriptComponentClassCallbacks();
    RegisterTexturesClasses();
    // Shaders, materials, cameras, meshes and their renderers: the classes of a drawn level.
    RegisterShadersClasses();
    RegisterRenderClasses();
    RegisterMeshClasses();
}

} // namespace Orvex
