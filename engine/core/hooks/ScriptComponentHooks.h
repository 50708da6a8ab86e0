#pragma once

// What the component rules and game-object queries need of the script runtime
// bridge, which lives in a later module and fills these in at start-up. A scripting class is the
// runtime's class handle; null entries mean "no scripts".

#include <string>
#include <vector>

namespace Orvex
{
class Object;

using ScriptClassHandle = void*;

struct ScriptComponentHooks
{
    // The script asset whose class is klass, or null.
    Object* (*findScriptByClass)(ScriptClassHandle klass) = nullptr;
    // The script asset whose class has this name, or null.
    Object* (*findScriptByClassName)(const char* name) = nullptr;
    ScriptClassHandle (*getScriptClass)(Object& script) = nullptr;
    // 0 for a usable behaviour script; -1 not compiled, -3 name mismatch, -4 abstract, -5 interface, -6 generic.
    int (*getScriptTypeCode)(Object& script) = nullptr;
    bool (*isEditorScript)(Object& script) = nullptr;
    // The ancestor of klass that allows one instance per game object, or null.
    ScriptClassHandle (*getDisallowingScriptClass)(ScriptClassHandle klass) = nullptr;
    // The classes klass requires on its game object (null entries skipped).
    void (*getRequiredScriptClasses)(ScriptClassHandle klass, std::vector<ScriptClassHandle>& out) = nullptr;
    // klass equals base or derives from it (interfaces included).
    bool (*isSubclassOf)(ScriptClassHandle klass, ScriptClassHandle base) = nullptr;
    const char* (*getClassName)(ScriptClassHandle klass) = nullptr;
    const char* (*getClassNamespace)(ScriptClassHandle klass) = nullptr;
    // The scripting class registered for an engine class ID, or null.
    ScriptClassHandle (*getClassForClassID)(int classID) = nullptr;
    // A script component's script class, or null.
    ScriptClassHandle (*getBehaviourClass)(Object& behaviour) = nullptr;
    void (*setBehaviourScript)(Object& behaviour, Object& script) = nullptr;
    void (*setBehaviourClass)(Object& behaviour, ScriptClassHandle klass) = nullptr;
    // Binds a freshly produced clone of a script component to its source's script before the copy.
    void (*bindCloneToSourceScript)(Object& clone, Object& source) = nullptr;
    // Set while a script component is being torn down.
    bool (*isBehaviourDestroying)(Object& behaviour) = nullptr;
    // Raises the engine's script exception ("OrvexEngine.OrvexException") with the message; does not return.
    void (*raiseOrvexException)(const std::string& message) = nullptr;
};

ScriptComponentHooks& GetScriptComponentHooks();

// Helpers over the hooks that answer "nothing" when the bridge is absent.
ScriptClassHandle GetBehaviourScriptClass(Object& behaviour);
bool ScriptClassIsSubclassOf(ScriptClassHandle klass, ScriptClassHandle base);
std::string GetScriptClassName(ScriptClassHandle klass);

} // namespace Orvex
