#pragma once

// The record of a script method that native code calls, and the factory
// that finds and produces records from the runtime's methods.

#include "engine/scripting/ScriptingTypes.h"

namespace Orvex
{
struct ScriptingMethod
{
    MonoMethod* monoMethod = nullptr;
    // A direct-call entry. Fast calls are off in this player, so it stays null
    // and every call goes through the runtime's invoke.
    void* fastMonoMethod = nullptr;
    bool isInstance = false;
};

// Bits of a method search; a method passes when no set bit excludes it.
enum ScriptingMethodSearchFlags : int
{
    kSearchAnyMethod = 0,
    kSearchInstanceOnly = 1,
    kSearchStaticOnly = 2,
    kSearchNoParameters = 4,
    kSearchDontLookInBaseClasses = 8,
};

bool MethodPassesSearchFlags(MonoMethod* method, int flags);

class ScriptingMethodFactory_Mono
{
public:
    // The class's own first method of that name that passes the flags.
    MonoMethod* FindMethod(ScriptingClassPtr klass, const char* name, int flags);
    // Null (and the loader error logged) when the signature cannot be read.
    ScriptingMethod* Produce(MonoMethod* method);
    void Release(ScriptingMethod* method);
};

// Signature queries used across the bridge.
const char* ScriptingMethodGetName(MonoMethod* method);
int ScriptingMethodGetParameterCount(MonoMethod* method);
ScriptingClassPtr ScriptingMethodGetReturnClass(MonoMethod* method);
ScriptingClassPtr ScriptingMethodGetParameterClass(MonoMethod* method, int index);
bool ScriptingClassIsSubclassOf(ScriptingClassPtr klass, ScriptingClassPtr base);

} // namespace Orvex
