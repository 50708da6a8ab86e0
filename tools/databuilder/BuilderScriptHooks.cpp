#include "tools/databuilder/BuilderEngine.h"

// The hook table on its own, so the builder library's object code can reach
// it without pulling in the builder engine's class registrations.

namespace Orvex
{
BuilderScriptHooks& GetBuilderScriptHooks()
{
    static BuilderScriptHooks hooks;
    return hooks;
}

void KeepBuilderScriptManager()
{
    if (GetBuilderScriptHooks().keepScriptManager != nullptr)
        GetBuilderScriptHooks().keepScriptManager();
}

bool CheckBuilderScriptAsset(const Object& script, std::string& error)
{
    const auto check = GetBuilderScriptHooks().checkScriptAsset;
    return check == nullptr || check(script, error);
}

bool FreshBuilderListEntry(const Object& component, const std::string& listPath, std::vector<std::uint8_t>& entry)
{
    const auto fresh = GetBuilderScriptHooks().freshListEntry;
    return fresh != nullptr && fresh(component, listPath, entry);
}

} // namespace Orvex
