#include "engine/player/PlayerInternalCalls.h"

#include "engine/scripting/InternalCallTable.h"

namespace Orvex
{
// Generated from api/time and api/preferences (tools/icallgen).
std::span<const InternalCallEntry> GetPlayerInternalCalls();

void InstallPlayerInternalCalls()
{
    AddInternalCallTable(GetPlayerInternalCalls());
}

void RemovePlayerInternalCalls()
{
    RemoveInternalCallTable(GetPlayerInternalCalls());
}

} // namespace Orvex
