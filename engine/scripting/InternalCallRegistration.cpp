#include "engine/scripting/InternalCallRegistration.h"

#include "engine/base/Log.h"
#include "engine/scripting/InternalCallTable.h"
#include "engine/scripting/ScriptingTypes.h"

namespace Orvex
{
namespace
{

struct EngineModuleTable
{
    int count = 0;
    EngineModuleEntry entries[kMaxEngineModules] = {};
};

EngineModuleTable s_Modules;

} // namespace

void RegisterModule(const EngineModuleEntry& entry)
{
    if (s_Modules.count >= kMaxEngineModules)
    {
        ErrorString("The engine module table is full; the module is not registered");
        return;
    }
    s_Modules.entries[s_Modules.count++] = entry;
}

int GetRegisteredModuleCount()
{
    return s_Modules.count;
}

const EngineModuleEntry& GetRegisteredModule(int index)
{
    return s_Modules.entries[index];
}

void RegisterModuleInternalCalls()
{
    if (s_Modules.count == 0)
        RegisterBuiltinModules();
    // A hook may register a further module: the count is read again each time.
    for (int i = 0; i < s_Modules.count; ++i)
    {
        if (s_Modules.entries[i].RegisterInternalCalls != nullptr)
            s_Modules.entries[i].RegisterInternalCalls();
    }
}

void RegisterEngineInternalCalls()
{
    for (const InternalCallEntry& call : GetEngineInternalCalls())
        mono_add_internal_call(call.name, call.function);
}

void RegisterAllInternalCalls()
{
    RegisterEngineInternalCalls();
    RegisterModuleInternalCalls();
}

} // namespace Orvex
