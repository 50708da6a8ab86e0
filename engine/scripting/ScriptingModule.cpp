#include "engine/scripting/ScriptingModule.h"

#include "engine/core/hooks/ScriptBridgeHooks.h"
#include "engine/core/hooks/ScriptComponentHooks.h"
#include "engine/core/object/ClassRegistry.h"
#include "engine/scripting/MonoManager.h"
#include "engine/scripting/ScriptEngineHooks.h"
#include "engine/scripting/behaviour/ScriptComponentClasses.h"
#include "engine/serialize/assets/UnloadUnusedAssets.h"

namespace Orvex
{
void StartScriptingModule()
{
    AddModuleClassRegistration(&RegisterScriptingClassCallbacks);
    AddModuleClassRegistration(&RegisterScriptComponentClassCallbacks);
    InstallScriptingEngineHooks();
    InstallScriptComponentHooks();
}

void ShutdownScriptingModule()
{
    RemoveModuleClassRegistration(&RegisterScriptingClassCallbacks);
    RemoveModuleClassRegistration(&RegisterScriptComponentClassCallbacks);
    RemoveScriptComponentHooks();
    GetScriptComponentHooks() = {};
    GetUnusedAssetScriptHooks() = {};
    GetScriptBridgeHooks() = {};
}

} // namespace Orvex
