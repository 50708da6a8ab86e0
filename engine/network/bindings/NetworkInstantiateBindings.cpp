// Internal calls of Network.Instantiate and Network.Destroy: the sending side
// picks the prefab's GUID and one fresh view ID per network view.

#include "engine/core/object/Object.h"
#include "engine/network/NetworkManager.h"
#include "engine/network/NetworkModule.h"
#include "engine/network/NetworkPrefabs.h"
#include "engine/network/internal/NetworkLog.h"
#include "engine/network/internal/ScriptNetworkRecords.h"
#include "engine/scripting/InternalCallTable.h"
#include "engine/scripting/behaviour/ScriptObjects.h"
#include "engine/scripting/bindings/ObjectConversion.h"
#include "engine/scripting/bindings/ScriptingMathRecords.h"

#include <cstdint>
#include <vector>

namespace Orvex
{
ORVEX_INTERNAL_CALL ScriptingObjectPtr OrvexEngine_Network_INTERNAL_CALL_Instantiate(ScriptingObjectPtr prefab,
                                                                                    const ScriptingVector3* position,
                                                                                    const ScriptingQuaternion* rotation,
                                                                                    std::int32_t group)
{
    // A prefab that cannot be converted raises here, before the connection is looked at; the later
    // failures log and return null instead.
    Object& original = ScriptingObjectToObjectOrRaise<Object>(prefab);
    NetworkManager* manager = GetNetworkManagerIfExists();
    NetworkPrefabs* prefabs = GetNetworkPrefabsIfExists();
    // Both objects are tested because either can be absent on its own, and the code below uses
    // them without further checks.
    if (manager == nullptr || prefabs == nullptr || manager->GetRole() == NetworkManager::kNotConnected)
    {
        NET_ERROR("Failed Network.Instantiate because we are not connected.");
        return nullptr;
    }
    NetworkPrefabs::GUID guid{};
    int component = 0;
    // On success guid and component are both filled in. They travel together in the instantiate
    // call, so neither may be changed separately.
    if (!prefabs->FindGUID(original, guid, component))
    {
        NET_ERROR("Network.Instantiate failed because '%s' is not a prefab known to the network manager.",
                  original.GetName());
        return nullptr;
    }
    const uint32_t rawGUID[4] = {guid[0], guid[1], guid[2], guid[3]};
    // The argument can be any Object, so the GUID is resolved back to the registered GameObject,
    // and it is that object's views that are counted.
    GameObject* registered = prefabs->FindPrefab(guid);
    if (registered == nullptr)
    {
        NET_ERROR("Network.Instantiate sent component but found asset is not a prefab.");
        return nullptr;
    }
    // One slot per view: a prefab with three views needs three IDs, and one with none skips the
    // loop and sends an empty list.
    std::vector<NetworkViewID> viewIDs(size_t(NetworkPrefabs::CountViews(*registered)));
    for (NetworkViewID& id : viewIDs)
    {
        // Every ID is taken before anything is sent, so running out of them part way creates no
        // object on any side.
        id = manager->AllocateViewID();
        if (id == NetworkViewID())
        {
            NET_ERROR("Network.Instantiate failed because no view IDs are left.");
            return nullptr;
        }
    }
    const float at[3] = {position->x, position->y, position->z};
    const float turn[4] = {rotation->x, rotation->y, rotation->z, rotation->w};
    if (!manager->NetworkInstantiate(rawGUID, component, at, turn, viewIDs, group))
        return nullptr;
    // NetworkInstantiate reports only success or failure, so the new object is fetched from
    // prefabs. Keep this right after the call, before another instantiation can take its place.
    Object* clone = prefabs->GetLastInstantiated();
    return clone != nullptr ? InstanceIDToScriptingObject(clone->GetInstanceID()) : nullptr;
}

ORVEX_INTERNAL_CALL void OrvexEngine_Network_Internal_DestroyViewID(const ScriptViewID* viewID)
{
    // A null pointer is turned into the default ID here, as this file has only the reference
    // overload of FromScript.
    if (NetworkManager* manager = GetNetworkManagerIfExists())
        manager->NetworkDestroy(viewID != nullptr ? FromScript(*viewID) : NetworkViewID());
}

} // namespace Orvex
