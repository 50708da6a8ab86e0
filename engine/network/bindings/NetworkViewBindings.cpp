// Internal calls of OrvexEngine.NetworkView.

#include "engine/network/NetworkModule.h"
#include "engine/network/NetworkScriptRPC.h"
#include "engine/network/NetworkView.h"
#include "engine/network/internal/NetworkLog.h"
#include "engine/network/internal/ScriptNetworkRecords.h"
#include "engine/scripting/InternalCallTable.h"
#include "engine/scripting/bindings/ObjectConversion.h"

#include <cstdint>

namespace Orvex
{
namespace
{
// Every call below resolves its self through here. A wrapper without a NetworkView behind it
// raises, so callers use the reference without a null check.
NetworkView& ViewOf(ScriptingObjectPtr self)
{
    return ScriptingObjectToObjectOrRaise<NetworkView>(self);
}
} // namespace

ORVEX_INTERNAL_CALL void OrvexEngine_NetworkView_Internal_GetViewID(ScriptingObjectPtr self, ScriptViewID* out)
{
    *out = ToScript(ViewOf(self).GetViewID());
}

ORVEX_INTERNAL_CALL void OrvexEngine_NetworkView_Internal_SetViewID(ScriptingObjectPtr self, const ScriptViewID* id)
{
    ViewOf(self).SetViewID(FromScript(*id));
}

ORVEX_INTERNAL_CALL ScriptingObjectPtr OrvexEngine_NetworkView_get_observed(ScriptingObjectPtr self)
{
    return ScriptingWrapperFor(ViewOf(self).GetObserved());
}

ORVEX_INTERNAL_CALL void OrvexEngine_NetworkView_set_observed(ScriptingObjectPtr self, ScriptingObjectPtr observed)
{
    // Unlike self, the observed object goes through the conversion that is not the raising one,
    // and its result is handed to SetObserved as it is.
    ViewOf(self).SetObserved(ScriptingObjectToObject<Component>(observed));
}

ORVEX_INTERNAL_CALL std::int32_t OrvexEngine_NetworkView_get_stateSynchronization(ScriptingObjectPtr self)
{
    return ViewOf(self).GetStateSynchronization();
}

ORVEX_INTERNAL_CALL void OrvexEngine_NetworkView_set_stateSynchronization(ScriptingObjectPtr self, std::int32_t mode)
{
    // The range test relies on kSyncOff being the lowest mode and kSyncUnreliable the highest, so
    // a new mode must lie between them or move a bound. A mode outside the range is ignored, and
    // self is then not resolved either.
    if (mode >= NetworkManager::kSyncOff && mode <= NetworkManager::kSyncUnreliable)
        ViewOf(self).SetStateSynchronization(mode);
}

ORVEX_INTERNAL_CALL std::int32_t OrvexEngine_NetworkView_get_group(ScriptingObjectPtr self)
{
    return ViewOf(self).GetGroup();
}

ORVEX_INTERNAL_CALL void OrvexEngine_NetworkView_set_group(ScriptingObjectPtr self, std::int32_t group)
{
    ViewOf(self).SetGroup(group);
}

ORVEX_INTERNAL_CALL void OrvexEngine_NetworkView_Internal_RPC(ScriptingObjectPtr self, ScriptingStringPtr name,
                                                              std::int32_t mode, std::int32_t target,
                                                              ScriptingArrayPtr args)
{
    // Resolved first, so a bad self raises even when there is no manager to send with.
    NetworkView& view = ViewOf(self);
    NetworkManager* manager = GetNetworkManagerIfExists();
    const std::string rpc = ScriptingStringToStdString(name);
    BitStream payload;
    std::string error;
    // Encoding runs before the manager is tested, so arguments that cannot be sent are logged even
    // without a manager. On failure error describes the offending argument for the message, and
    // the partly filled payload is dropped.
    if (!EncodeScriptRPCArguments(args, payload, error))
    {
        NET_ERROR("Couldn't send RPC function '%s': its arguments include %s, which cannot be sent", rpc.c_str(),
                  error.c_str());
        return;
    }
    // The view's ID is read at the moment of sending, so a later SetViewID does not affect this
    // call. Mode and target are passed on unchanged.
    if (manager != nullptr)
        manager->SendScriptRPC(rpc, view.GetViewID(), mode, payload, target);
}

} // namespace Orvex
