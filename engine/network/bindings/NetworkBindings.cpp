// Internal calls of OrvexEngine.Network and the view-ID helpers. Without a
// network manager (before the module starts) reads give the disconnected
// answers and commands do nothing.

#include "engine/network/NetworkManager.h"
#include "engine/network/NetworkModule.h"
#include "engine/network/internal/ScriptNetworkRecords.h"
#include "engine/scripting/InternalCallTable.h"
#include "engine/scripting/ScriptingTypes.h"
#include "engine/scripting/bindings/ScriptingValueArrays.h"

#include <cstdint>
#include <vector>

namespace Orvex
{
namespace
{
// These codes are tested in a fixed order by the calls below: bad arguments first, then a role
// already held. Connecting to port 70000 while connected therefore gives -3, not -1.
constexpr int kIncorrectParameters = -3;
constexpr int kCreateSocketFailure = -2;
constexpr int kAlreadyConnected = -1;

// This overload hides Orvex::FromScript inside the unnamed namespace. The inner call still finds
// the reference version by argument-dependent lookup, because ScriptViewID belongs to Orvex. A
// null pointer becomes a default-constructed ID, so the callers below pass the script's pointer on
// unchecked.
NetworkViewID FromScript(const ScriptViewID* v)
{
    return v != nullptr ? FromScript(*v) : NetworkViewID();
}

bool ValidPort(std::int32_t port)
{
    // The test must see the full 32-bit value, before a caller narrows it to 16 bits: 70000 would
    // otherwise wrap to port 4464. Zero passes, so a call that cannot use it has to refuse it
    // separately.
    return port >= 0 && port <= 0xFFFF;
}
} // namespace

ORVEX_INTERNAL_CALL std::int32_t OrvexEngine_Network_Internal_InitializeServer(std::int32_t connections,
                                                                               std::int32_t listenPort)
{
    NetworkManager* manager = GetNetworkManagerIfExists();
    // Zero connections and port 0 both get past this check; only negative counts and ports outside
    // 0 to 65535 are refused here.
    if (manager == nullptr || connections < 0 || !ValidPort(listenPort))
        return kIncorrectParameters;
    // Tested before the manager is asked to start anything, so a session that is already running
    // is left as it is and the script has to disconnect first.
    if (manager->GetRole() != NetworkManager::kNotConnected)
        return kAlreadyConnected;
    // The manager answers only yes or no, so every failure past the checks above reaches the
    // script as -2.
    return manager->InitializeServer(connections, std::uint16_t(listenPort), GetScriptServerBindHost())
               ? 0
               : kCreateSocketFailure;
}

ORVEX_INTERNAL_CALL std::int32_t OrvexEngine_Network_Internal_Connect(ScriptingStringPtr host, std::int32_t port,
                                                                      ScriptingStringPtr password)
{
    NetworkManager* manager = GetNetworkManagerIfExists();
    // Port 0 is valid for ValidPort but names no remote endpoint, so it is refused here as well.
    if (manager == nullptr || host == nullptr || !ValidPort(port) || port == 0)
        return kIncorrectParameters;
    if (manager->GetRole() != NetworkManager::kNotConnected)
        return kAlreadyConnected;
    // A null password and an empty one reach the manager as the same empty string.
    const std::string pass = password != nullptr ? ScriptingStringToStdString(password) : std::string();
    // The manager's own result is returned unchanged, so the script can also receive codes other
    // than the constants above.
    return manager->ConnectToServer(ScriptingStringToStdString(host), std::uint16_t(port), pass);
}

ORVEX_INTERNAL_CALL std::int32_t OrvexEngine_Network_Internal_ConnectToGuid(ScriptingStringPtr guid,
                                                                            ScriptingStringPtr password)
{
    NetworkManager* manager = GetNetworkManagerIfExists();
    // The peer is named by its GUID, so there is no port to check; the facilitator's address comes
    // from the manager's settings, not from this call.
    if (manager == nullptr || guid == nullptr)
        return kIncorrectParameters;
    if (manager->GetRole() != NetworkManager::kNotConnected)
        return kAlreadyConnected;
    const std::string pass = password != nullptr ? ScriptingStringToStdString(password) : std::string();
    return manager->ConnectThroughFacilitator(ScriptingStringToStdString(guid), pass);
}

ORVEX_INTERNAL_CALL ScriptingStringPtr OrvexEngine_Network_get_natFacilitatorIP()
{
    NetworkManager* manager = GetNetworkManagerIfExists();
    return CreateScriptingStringFromStdString(manager != nullptr ? manager->GetFacilitatorHost() : "");
}

ORVEX_INTERNAL_CALL void OrvexEngine_Network_set_natFacilitatorIP(ScriptingStringPtr host)
{
    // SetFacilitator takes host and port together, so each of the two setters reads the other half
    // back and passes it in again. Without that, changing the host would lose the port. A null
    // host is stored as an empty one.
    if (NetworkManager* manager = GetNetworkManagerIfExists())
        manager->SetFacilitator(host != nullptr ? ScriptingStringToStdString(host) : "", manager->GetFacilitatorPort());
}

ORVEX_INTERNAL_CALL std::int32_t OrvexEngine_Network_get_natFacilitatorPort()
{
    NetworkManager* manager = GetNetworkManagerIfExists();
    return manager != nullptr ? manager->GetFacilitatorPort() : 0;
}

ORVEX_INTERNAL_CALL void OrvexEngine_Network_set_natFacilitatorPort(std::int32_t port)
{
    NetworkManager* manager = GetNetworkManagerIfExists();
    // A port out of range is dropped without a message and the old setting stays; 0 is accepted.
    if (manager != nullptr && ValidPort(port))
        manager->SetFacilitator(manager->GetFacilitatorHost(), std::uint16_t(port));
}

ORVEX_INTERNAL_CALL MonoBoolean OrvexEngine_Network_get_useProxy()
{
    NetworkManager* manager = GetNetworkManagerIfExists();
    // The conditional operator binds more loosely than &&, so the whole test picks 1 or 0 and
    // GetUseProxy is not called on a null manager.
    return manager != nullptr && manager->GetUseProxy() ? 1 : 0;
}

ORVEX_INTERNAL_CALL void OrvexEngine_Network_set_useProxy(MonoBoolean use)
{
    if (NetworkManager* manager = GetNetworkManagerIfExists())
        manager->SetUseProxy(use != 0);
}

ORVEX_INTERNAL_CALL ScriptingStringPtr OrvexEngine_Network_get_proxyIP()
{
    NetworkManager* manager = GetNetworkManagerIfExists();
    return CreateScriptingStringFromStdString(manager != nullptr ? manager->GetProxyHost() : "");
}

ORVEX_INTERNAL_CALL void OrvexEngine_Network_set_proxyIP(ScriptingStringPtr host)
{
    // Host and port are set as a pair here too, so the current port is handed back along with the
    // new host.
    if (NetworkManager* manager = GetNetworkManagerIfExists())
        manager->SetProxy(host != nullptr ? ScriptingStringToStdString(host) : "", manager->GetProxyPort());
}

ORVEX_INTERNAL_CALL std::int32_t OrvexEngine_Network_get_proxyPort()
{
    NetworkManager* manager = GetNetworkManagerIfExists();
    return manager != nullptr ? manager->GetProxyPort() : 0;
}

ORVEX_INTERNAL_CALL void OrvexEngine_Network_set_proxyPort(std::int32_t port)
{
    NetworkManager* manager = GetNetworkManagerIfExists();
    // The same rule as for the facilitator's port: 65536 or -1 changes nothing, while a valid port
    // is stored next to the current host.
    if (manager != nullptr && ValidPort(port))
        manager->SetProxy(manager->GetProxyHost(), std::uint16_t(port));
}

ORVEX_INTERNAL_CALL std::int32_t OrvexEngine_Network_Internal_TestConnection(ScriptingStringPtr host, std::int32_t port,
                                                                             MonoBoolean natTest, MonoBoolean forceTest)
{
    NetworkManager* manager = GetNetworkManagerIfExists();
    // The result is a tester state, not a connection code, so bad arguments give kError instead of
    // kIncorrectParameters. Unlike Connect, port 0 is passed on.
    if (manager == nullptr || host == nullptr || !ValidPort(port))
        return ConnectionTester::kError;
    return manager->TestConnection(ScriptingStringToStdString(host), std::uint16_t(port), natTest != 0, forceTest != 0);
}

ORVEX_INTERNAL_CALL void OrvexEngine_Network_SetLevelPrefix(std::int32_t prefix)
{
    if (NetworkManager* manager = GetNetworkManagerIfExists())
        manager->SetLevelPrefix(prefix);
}

ORVEX_INTERNAL_CALL void OrvexEngine_Network_Disconnect(std::int32_t timeout)
{
    // A negative timeout is raised to 0, so -5 acts as 0 and the manager never sees a negative
    // wait from a script.
    if (NetworkManager* manager = GetNetworkManagerIfExists())
        manager->Disconnect(timeout < 0 ? 0 : timeout, true);
}

ORVEX_INTERNAL_CALL void OrvexEngine_Network_Internal_RemoveRPCs(std::int32_t player, const ScriptViewID* viewID,
                                                                 std::int32_t groupMask)
{
    // A null view ID is passed on as the default ID. The cast keeps the mask's bits, so a script's
    // -1 arrives as 0xFFFFFFFF, with all 32 group bits set.
    if (NetworkManager* manager = GetNetworkManagerIfExists())
        manager->RemoveRPCs(player, FromScript(viewID), std::uint32_t(groupMask));
}

ORVEX_INTERNAL_CALL void OrvexEngine_Network_Internal_AllocateViewID(ScriptViewID* out)
{
    NetworkManager* manager = GetNetworkManagerIfExists();
    // Without a manager the default ID is written to out, so the script's struct gets a defined
    // value in either case. The same default value is what Instantiate treats as a failed
    // allocation.
    const NetworkViewID id = manager != nullptr ? manager->AllocateViewID() : NetworkViewID();
    if (out != nullptr)
        *out = ToScript(id);
}

ORVEX_INTERNAL_CALL ScriptingStringPtr OrvexEngine_Network_get_incomingPassword()
{
    NetworkManager* manager = GetNetworkManagerIfExists();
    // Read from the manager's peer, whereas the setter below goes through the manager itself.
    return CreateScriptingStringFromStdString(manager != nullptr ? manager->GetPeer().GetIncomingPassword() : "");
}

ORVEX_INTERNAL_CALL void OrvexEngine_Network_set_incomingPassword(ScriptingStringPtr password)
{
    if (NetworkManager* manager = GetNetworkManagerIfExists())
        manager->SetIncomingPassword(password != nullptr ? ScriptingStringToStdString(password) : std::string());
}

ORVEX_INTERNAL_CALL float OrvexEngine_Network_get_sendRate()
{
    NetworkManager* manager = GetNetworkManagerIfExists();
    return manager != nullptr ? manager->GetSendRate() : 0.0f;
}

ORVEX_INTERNAL_CALL void OrvexEngine_Network_set_sendRate(float rate)
{
    if (NetworkManager* manager = GetNetworkManagerIfExists())
        manager->SetSendRate(rate);
}

ORVEX_INTERNAL_CALL std::int32_t OrvexEngine_Network_get_peerType()
{
    NetworkManager* manager = GetNetworkManagerIfExists();
    // kNotConnected is also the value that the connecting calls above test for, so a script sees
    // the same state that they act on.
    return manager != nullptr ? manager->GetRole() : NetworkManager::kNotConnected;
}

ORVEX_INTERNAL_CALL std::int32_t OrvexEngine_Network_Internal_GetPlayer()
{
    NetworkManager* manager = GetNetworkManagerIfExists();
    // -1 stands for no player, as it does in Internal_FindViewIDOwner when there is no manager.
    return manager != nullptr ? manager->GetPlayerID() : -1;
}

ORVEX_INTERNAL_CALL ScriptingArrayPtr OrvexEngine_Network_Internal_GetConnections()
{
    // With no manager or no players the vector stays empty and a length of 0 is passed on, in
    // which case data() may be null.
    std::vector<std::int32_t> ids;
    if (NetworkManager* manager = GetNetworkManagerIfExists())
        for (const PlayerRecord& player : manager->CopyPlayers())
            ids.push_back(player.playerID);
    return CreateInt32Array(ids.data(), ids.size());
}

ORVEX_INTERNAL_CALL std::int32_t OrvexEngine_Network_get_maxConnections()
{
    NetworkManager* manager = GetNetworkManagerIfExists();
    return manager != nullptr ? manager->GetMaxConnections() : 0;
}

ORVEX_INTERNAL_CALL double OrvexEngine_Network_get_time()
{
    NetworkManager* manager = GetNetworkManagerIfExists();
    // Milliseconds become seconds, divided as doubles so that the fraction is kept: 1500 gives
    // 1.5. ToScript scales a message's timestamp in the same way, so both reach scripts in the
    // same unit.
    return manager != nullptr ? double(manager->GetTimestamp()) / 1000.0 : 0.0;
}

ORVEX_INTERNAL_CALL MonoBoolean OrvexEngine_Network_Internal_IsViewIDMine(const ScriptViewID* viewID)
{
    NetworkManager* manager = GetNetworkManagerIfExists();
    // A null view ID is asked about as the default ID, so the manager decides the answer for it.
    return manager != nullptr && manager->IsViewIDMine(FromScript(viewID)) ? 1 : 0;
}

ORVEX_INTERNAL_CALL std::int32_t OrvexEngine_Network_Internal_FindViewIDOwner(const ScriptViewID* viewID)
{
    NetworkManager* manager = GetNetworkManagerIfExists();
    return manager != nullptr ? manager->FindViewIDOwner(FromScript(viewID)) : -1;
}

} // namespace Orvex
