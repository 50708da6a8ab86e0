#include "tools/databuilder/BuilderEngine.h"

#include "engine/core/CoreClasses.h"

void RegisterBuilderClasses()
{
    RegisterCoreClassCallbacks();
}
