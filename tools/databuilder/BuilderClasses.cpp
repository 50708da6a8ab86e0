#include "tools/databuilder/BuilderEngine.h"

#include "engine/core/CoreClasses.h"
#include "engine/player/PlayerClasses.h"
#include "engine/scripting/MonoManager.h"
#include "engine/scripting/behaviour/ScriptComponentClasses.h"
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
}

} // namespace Orvex
