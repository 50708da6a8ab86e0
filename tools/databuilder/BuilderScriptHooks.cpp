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

} // namespace Orvex
