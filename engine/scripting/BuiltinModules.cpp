#include "engine/scripting/InternalCallRegistration.h"

namespace Orvex
{
// The registration functions of the optional engine modules. Their internal
// calls are part of the generated table, so each module's own hook is empty;
// a module that needs class registration or more fills its entry in here.

namespace
{

void NoInternalCalls()
{
}

void RegisterEmptyModule()
{
    RegisterModule(EngineModuleEntry{nullptr, &NoInternalCalls});
}

} // namespace

void RegisterNavigationModule()
{
    RegisterEmptyModule();
}

void RegisterAnimationModule()
{
    RegisterEmptyModule();
}

void RegisterPhysicsModule()
{
    RegisterEmptyModule();
}

void RegisterTerrainModule()
{
    RegisterEmptyModule();
}

void RegisterPhysics2DModule()
{
    RegisterEmptyModule();
}

void RegisterAudioModule()
{
    RegisterEmptyModule();
}

void RegisterUIModule()
{
    RegisterEmptyModule();
}

void RegisterBuiltinModules()
{
    RegisterNavigationModule();
    RegisterAnimationModule();
    RegisterPhysicsModule();
    RegisterTerrainModule();
    RegisterPhysics2DModule();
    RegisterAudioModule();
    RegisterUIModule();
}

} // namespace Orvex
