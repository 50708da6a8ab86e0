#include "tools/databuilder/BuilderEngine.h"

#include "engine/core/CoreClasses.h"
#include "engine/player/PlayerClasses.h"
#include "engine/textures/TexturesModule.h"

namespace Orvex
{
void RegisterBuilderClasses()
{
    RegisterCoreClassCallbacks();
    RegisterPlayerClassCallbacks();
    RegisterTexturesClasses();
}

} // namespace Orvex
