#pragma once

// Connects the engine's component rules and unused-asset collection to the
// script runtime. The host calls InstallScriptingEngineHooks() once at
// engine start, after the runtime is up.
//
// The script component class itself is not part of this module: it hands
// over its ScriptBehaviourAccess (and fills the behaviour entries of ScriptComponentHooks:
// getBehaviourClass, setBehaviourScript, setBehaviourClass,
// bindCloneToSourceScript, isBehaviourDestroying) when it registers. Until
// then, script components are marked through their serialized references
// and receive no "OnDisable" from the collector.

#include "engine/scripting/ScriptingTypes.h"

#include <vector>

namespace Orvex
{
class Object;

// What the collector's script side reads from a script component.
struct ScriptBehaviourAccess
{
    // The component's managed instance, or null while none is bound.
    ScriptingObjectPtr (*getInstance)(Object& behaviour) = nullptr;
    // Instance ID of the component's script asset; 0 when it has none.
    int (*getScriptInstanceID)(Object& behaviour) = nullptr;
    // The managed objects of the component's running coroutines.
    void (*getCoroutineObjects)(Object& behaviour, std::vector<ScriptingObjectPtr>& out) = nullptr;
    // Drops the managed instance and the class's method cache before an assembly reload.
    void (*releaseScriptInstance)(Object& behaviour) = nullptr;
};
const ScriptBehaviourAccess& GetScriptBehaviourAccess();
// Also switches the collector to the managed walk of script components.
void SetScriptBehaviourAccess(const ScriptBehaviourAccess& access);

void InstallScriptingEngineHooks();

} // namespace Orvex
