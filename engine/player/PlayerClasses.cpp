#include "engine/player/PlayerClasses.h"

#include "engine/core/ClassRegistry.h"
#include "engine/player/TimeManager.h"

void RegisterPlayerClassCallbacks()
{
    RegisterClassWithCallbacks<TimeManager>();
}
