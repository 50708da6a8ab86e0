#include "engine/navigation/NavigationModule.h"

namespace Orvex
{
// Nothing to register yet: the navigation components and the manager that
// installs the frame hook are not part of this module's core.
void StartNavigation()
{
}

void ShutdownNavigation()
{
}

} // namespace Orvex
