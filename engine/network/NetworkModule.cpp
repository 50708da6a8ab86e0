#include "engine/network/NetworkModule.h"

#include "engine/core/object/ClassRegistry.h"
#include "engine/network/AnimationStateNetworkProvider.h"
#include "engine/network/MasterServerInterface.h"
#include "engine/network/NetworkManager.h"
#include "engine/network/NetworkPrefabs.h"
#include "engine/network/NetworkScriptNotices.h"
#include "engine/network/NetworkScriptRPC.h"
#include "engine/network/NetworkScriptState.h"
#include "engine/network/NetworkView.h"
#include "engine/player/PlayerLoopHooks.h"
#include "engine/scripting/InternalCallTable.h"

#include <memory>
#include <string>

namespace Orvex
{
// Generated from api/network (tools/icallgen).
std::span<const InternalCallEntry> GetNetworkInternalCalls();

namespace
{
// Declaration order is destruction order in reverse: a process that exits
// without the module's shutdown destroys the manager first, while the
// prefab map and the notices it points at still exist.
NetworkManager* g_ActiveManager = nullptr;
std::unique_ptr<NetworkPrefabs> g_NetworkPrefabs;
NetworkScriptNotices g_ScriptNotices;
std::string g_ScriptServerBindHost = "0.0.0.0";

// Destroyed just before the prefab map: a manager that dies later (one held
// by the manager table) finds no active manager and leaves the map alone.
struct ActiveManagerGuard
{
    ~ActiveManagerGuard() { g_ActiveManager = nullptr; }
} g_ActiveManagerGuard;

// The module's own manager, until a loaded one is adopted.
std::unique_ptr<NetworkManager> g_NetworkManager;

// The network manager first, then the master-server interface (slot 14),
// which takes the packets of the master server from the manager's peer.
void UpdateNetwork()
{
    NetworkManager* manager = GetNetworkManagerIfExists();
    MasterServerInterface* master = GetMasterServerInterface();
    if (manager != nullptr && master != nullptr && manager->GetMasterServer() == nullptr)
        manager->SetMasterServer(master);
    if (manager != nullptr)
        manager->NetworkUpdate();
    if (master != nullptr)
        master->NetworkUpdate();
}

void QuitNetwork()
{
    if (NetworkManager* manager = GetNetworkManagerIfExists())
        manager->NetworkOnApplicationQuit();
    if (MasterServerInterface* master = GetMasterServerInterface())
        master->NetworkOnApplicationQuit();
}

void ConnectManager(NetworkManager& manager)
{
    manager.SetMessageSink(&g_ScriptNotices);
    manager.SetScriptRPCInvoker(&InvokeScriptRPC, nullptr);
    manager.SetPrefabs(g_NetworkPrefabs.get());
}
} // namespace

void SetScriptServerBindHost(const char* host)
{
    g_ScriptServerBindHost = host != nullptr ? host : "0.0.0.0";
}

const char* GetScriptServerBindHost()
{
    return g_ScriptServerBindHost.c_str();
}

NetworkManager* GetNetworkManagerIfExists()
{
    return g_ActiveManager;
}

NetworkPrefabs* GetNetworkPrefabsIfExists()
{
    return g_ActiveManager ? g_NetworkPrefabs.get() : nullptr;
}

void AdoptLoadedNetworkManager(NetworkManager& manager)
{
    if (!g_NetworkPrefabs)
        return;
    if (g_ActiveManager != &manager)
    {
        ConnectManager(manager);
        g_ActiveManager = &manager;
        // Two peers would fight over the same ports and players.
        if (g_NetworkManager.get() != &manager)
            g_NetworkManager.reset();
    }
    g_NetworkPrefabs->Clear();
    for (const auto& [guid, prefab] : manager.GetSavedPrefabs().entries)
        g_NetworkPrefabs->Register({guid.data[0], guid.data[1], guid.data[2], guid.data[3]}, prefab);
}

void ForgetNetworkManager(NetworkManager& manager)
{
    if (g_ActiveManager != &manager)
        return;
    g_ActiveManager = nullptr;
    if (g_NetworkPrefabs)
        g_NetworkPrefabs->Clear();
}

void StartNetworkModule()
{
    if (!g_NetworkPrefabs)
    {
        g_NetworkPrefabs = std::make_unique<NetworkPrefabs>();
        g_NetworkManager = std::make_unique<NetworkManager>();
        ConnectManager(*g_NetworkManager);
        g_ActiveManager = g_NetworkManager.get();
        CreateAnimationStateNetworkProvider();
        SetSerializeNetworkViewHook(&SerializeScriptState);
        AddModuleClassRegistration(&RegisterNetworkClasses);
        AddInternalCallTable(GetNetworkInternalCalls());
        InstallScriptRPCNameHook();
    }
    PlayerLoopHooks& hooks = GetPlayerLoopHooks();
    hooks.networkUpdate = &UpdateNetwork;
    hooks.shutdownNetworkManagers = &QuitNetwork;
}

void ShutdownNetworkModule()
{
    PlayerLoopHooks& hooks = GetPlayerLoopHooks();
    if (hooks.networkUpdate == &UpdateNetwork)
        hooks.networkUpdate = nullptr;
    if (hooks.shutdownNetworkManagers == &QuitNetwork)
        hooks.shutdownNetworkManagers = nullptr;
    if (g_NetworkPrefabs)
    {
        RemoveScriptRPCNameHook();
        DestroyAnimationStateNetworkProvider();
        SetSerializeNetworkViewHook(nullptr);
        RemoveModuleClassRegistration(&RegisterNetworkClasses);
        RemoveInternalCallTable(GetNetworkInternalCalls());
    }
    // A loaded manager stays with the manager table; it only stops being handed out.
    if (g_ActiveManager != nullptr)
        g_ActiveManager->SetPrefabs(nullptr);
    g_ActiveManager = nullptr;
    g_NetworkManager.reset();
    g_NetworkPrefabs.reset();
}

} // namespace Orvex
