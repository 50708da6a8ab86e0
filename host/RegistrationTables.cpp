#include "host/RegistrationTables.h"

#include "engine/core/CoreClasses.h"
#include "engine/core/object/ClassRegistry.h"
#include "engine/player/GraphicsSettings.h"
#include "engine/player/PlayerClasses.h"
#include "engine/scripting/MonoManager.h"
#include "engine/serialize/assets/ResourceManager.h"
#include "engine/serialize/streaming/AssetBundle.h"
#include "engine/serialize/streaming/PreloadData.h"

void RegisterScriptModules()
{
    // The runtime compiles scripts just in time here: there are no
    // ahead-of-time modules to register, and exported functions are found in
    // the executable's own symbol table.
}

void RegisterAllClasses()
{
    RegisterCoreClassCallbacks();
    RegisterPlayerClassCallbacks();
    RegisterScriptingClassCallbacks();
    RegisterClassWithCallbacks<PreloadData>();
    RegisterClassWithCallbacks<GraphicsSettings>();
    RegisterClassWithCallbacks<ResourceManager>();
    RegisterClassWithCallbacks<AssetBundle>();
}
