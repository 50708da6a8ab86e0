#include "tools/databuilder/BuilderEngine.h"

#include "engine/core/CoreClasses.h"
#include "engine/player/PlayerClasses.h"

namespace Orvex
{
void RegisterBuilderClasses()
{
    RegisterCoreClassCallbacks();
    RegisterPlayerClassCallbacks();
}

} // namespace Orvex
