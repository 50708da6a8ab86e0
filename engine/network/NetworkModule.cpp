#include "engine/network/NetworkModule.h"

#include "engine/core/object/ClassRegistry.h"
#include "engine/network/AnimationStateNetworkProvider.h"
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
std::unique_ptr<NetworkManager> g_NetworkManager;
std::unique_ptr<NetworkPrefabs> g_NetworkPrefabs;
NetworkScriptNotices g_ScriptNotices;
std::string g_ScriptServerBindHost = "0.0.0.0";

void UpdateNetwork()
{
    if (g_NetworkManager)
        g_NetworkManager->NetworkUpdate();
}

void QuitNetwork()
{
    if (g_NetworkManager)
        g_NetworkManager->NetworkOnApplicationQuit();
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
    return g_NetworkManager.get();
}

NetworkPrefabs* GetNetworkPrefabsIfExists()
{
    return g_NetworkManager ? g_NetworkPrefabs.get() : nullptr;
}

void StartNetworkModule()
{
    if (!g_NetworkManager)
    {
        g_NetworkManager = std::make_unique<NetworkManager>();
        g_NetworkManager->SetMessageSink(&g_ScriptNotices);
        g_NetworkManager->SetScriptRPCInvoker(&InvokeScriptRPC, nullptr);
        CreateAnimationStateNetworkProvider();
        g_NetworkPrefabs = std::make_unique<NetworkPrefabs>();
        g_NetworkManager->SetPrefabs(g_NetworkPrefabs.get());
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
    if (g_NetworkManager)
    {
        RemoveScriptRPCNameHook();
        DestroyAnimationStateNetworkProvider();
        SetSerializeNetworkViewHook(nullptr);
        RemoveModuleClassRegistration(&RegisterNetworkClasses);
        RemoveInternalCallTable(GetNetworkInternalCalls());
    }
    g_NetworkManager.reset();
    g_NetworkPrefabs.reset();
}

} // namespace Orvex
