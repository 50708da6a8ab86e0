#pragma once

// The network manager's notices as engine messages to every active game
// object ("OnPlayerConnected" with the player, "OnConnectedToServer", ...),
// and the script methods marked as RPC registered with the manager by name.

#include "engine/network/NetworkManager.h"

namespace Orvex
{
class NetworkScriptNotices : public INetworkMessageSink
{
public:
    void SendNetworkMessage(const char* message, const int* argument) override;
};

// Registers RPC methods found while script classes are cached with the
// module's manager.
void InstallScriptRPCNameHook();
void RemoveScriptRPCNameHook();

} // namespace Orvex
