#include "tools/databuilder/BuilderEngine.h"

#include "engine/core/CoreClasses.h"
#include "engine/player/PlayerClasses.h"

void RegisterBuilderClasses()
{
    RegisterCoreClassCallbacks();
    RegisterPlayerClassCallbacks();
}
