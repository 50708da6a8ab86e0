#include "engine/scripting/InternalCallRegistration.h"

#include "engine/base/Log.h"
#include "engine/scripting/InternalCallTable.h"
#include "engine/scripting/ScriptingRuntime.h"
#include "engine/scripting/ScriptingTypes.h"

#include <mono/metadata/loader.h>

#include <algorithm>
#include <string_view>
#include <vector>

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

struct ModuleTable
{
    std::span<const InternalCallEntry> calls;
    bool fast = false; // registered without the GC-safe transition
};

// The modules' own tables, by their first entry.
std::vector<ModuleTable>& ModuleTables()
{
    static std::vector<ModuleTable> tables;
    return tables;
}

void RegisterTable(std::span<const InternalCallEntry> table, bool fast)
{
    for (const InternalCallEntry& call : table)
    {
        if (fast)
            mono_dangerous_add_raw_internal_call(call.name, call.function);
        else
            mono_add_internal_call(call.name, call.function);
    }
}

void AddTable(std::span<const InternalCallEntry> table, bool fast)
{
    auto& tables = ModuleTables();
    for (const auto& known : tables)
    {
        if (known.calls.data() == table.data())
            return;
    }
    tables.push_back({table, fast});
    if (IsScriptRuntimeInitialized())
        RegisterTable(table, fast);
}

} // namespace

void AddInternalCallTable(std::span<const InternalCallEntry> table)
{
    AddTable(table, false);
}

void AddFastInternalCallTable(std::span<const InternalCallEntry> table)
{
    AddTable(table, true);
}

void RemoveInternalCallTable(std::span<const InternalCallEntry> table)
{
    auto& tables = ModuleTables();
    std::erase_if(tables, [&](const auto& known) { return known.calls.data() == table.data(); });
}

bool IsInternalCallInTables(const char* name)
{
    const std::string_view wanted(name);
    auto holds = [&](std::span<const InternalCallEntry> table)
    { return std::any_of(table.begin(), table.end(), [&](const InternalCallEntry& e) { return wanted == e.name; }); };
    return holds(GetEngineInternalCalls()) || std::any_of(ModuleTables().begin(), ModuleTables().end(),
                                                          [&](const ModuleTable& table) { return holds(table.calls); });
}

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
    RegisterTable(GetEngineInternalCalls(), false);
    for (const auto& table : ModuleTables())
        RegisterTable(table.calls, table.fast);
}

void RegisterAllInternalCalls()
{
    RegisterEngineInternalCalls();
    RegisterModuleInternalCalls();
}

} // namespace Orvex
