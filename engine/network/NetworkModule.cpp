#include "engine/network/NetworkModule.h"

#include "engine/network/NetworkManager.h"
#include "engine/player/PlayerLoopHooks.h"

#include <memory>

namespace Orvex
{
namespace
{
std::unique_ptr<NetworkManager> g_NetworkManager;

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

NetworkManager* GetNetworkManagerIfExists()
{
    return g_NetworkManager.get();
}

void StartNetworkModule()
{
    if (!g_NetworkManager)
        g_NetworkManager = std::make_unique<NetworkManager>();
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
    g_NetworkManager.reset();
}

} // namespace Orvex
