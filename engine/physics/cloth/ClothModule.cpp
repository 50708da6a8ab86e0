/*
 * Connects the cloth classes to the engine by handing over three function pointers at start: the
 * class registration, the per-frame update and the skinned cloth function. Shutdown withdraws the
 * same three, the class registration last.
 */
#include "engine/physics/cloth/ClothModule.h"

#include "engine/core/object/ClassRegistry.h"
#include "engine/mesh/SkinnedMeshRenderer.h"
#include "engine/physics/cloth/Cloth.h"
#include "engine/physics/cloth/ClothRenderer.h"
#include "engine/physics/cloth/InteractiveCloth.h"
#include "engine/physics/cloth/SkinnedCloth.h"
#include "engine/player/PlayerLoopHooks.h"

namespace Orvex
{
void RegisterClothClassCallbacks()
{
    RegisterClassWithCallbacks<Cloth>(&Cloth::InitializeClass, nullptr, &Cloth::CleanupClass);
    RegisterClassWithCallbacks<InteractiveCloth>();
    RegisterClassWithCallbacks<SkinnedCloth>();
    RegisterClassWithCallbacks<ClothRenderer>();
}

void StartClothModule()
{
    AddModuleClassRegistration(&RegisterClothClassCallbacks);
    GetPlayerLoopHooks().clothUpdate = &UpdateCloth;
    SetApplySkinnedCloth(&ApplySkinnedCloth);
}

void ShutdownClothModule()
{
    // Cleared only while the hook still holds UpdateCloth, so a function installed there since
    // then stays in place.
    if (GetPlayerLoopHooks().clothUpdate == &UpdateCloth)
        GetPlayerLoopHooks().clothUpdate = nullptr;
    SetApplySkinnedCloth(nullptr);
    RemoveModuleClassRegistration(&RegisterClothClassCallbacks);
}

} // namespace Orvex
