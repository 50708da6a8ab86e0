#include "engine/network/NetworkView.h"
#include "host/start/RegistrationTables.h"
#include "tools/databuilder/BuilderEngine.h"

namespace Orvex
{
// The command-line tool writes and lists every class the player registers.
void RegisterBuilderClasses()
{
    RegisterAllClasses();
    // The player registers this one when its network module starts.
    RegisterNetworkClasses();
}

} // namespace Orvex
