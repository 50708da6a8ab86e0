#include "engine/network/NetworkView.h"
#include "host/start/RegistrationTables.h"
#include "tools/databuilder/BuilderEngine.h"

namespace Orvex
{
// The content builder writes every class the player registers.
void RegisterBuilderClasses()
{
    RegisterAllClasses();
    // The player registers these when its network module starts.
    RegisterNetworkClasses();
}

} // namespace Orvex
