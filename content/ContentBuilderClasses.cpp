#include "host/RegistrationTables.h"
#include "tools/databuilder/BuilderEngine.h"

namespace Orvex
{
// The content builder writes every class the player registers.
void RegisterBuilderClasses()
{
    RegisterAllClasses();
}

} // namespace Orvex
