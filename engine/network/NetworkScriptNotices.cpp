/*
 * Turns a notice given by name into an engine message to the active game objects, and passes the
 * RPC method names that the script side reports on to the network manager.
 */
#include "engine/network/NetworkScriptNotices.h"

#include "engine/core/messages/EngineMessages.h"
#include "engine/core/scene/GameObjectQueries.h"
#include "engine/network/NetworkModule.h"
#include "engine/network/internal/NetworkLog.h"
#include "engine/scripting/MonoScriptCache.h"

#include <cstring>

namespace Orvex
{
namespace
{
const MessageIdentifier* FindNotice(const char* name)
{
    // A new notice has to join this list as well; a name that is not in it is logged by
    // SendNetworkMessage and reaches no object.
    for (const MessageIdentifier* message :
         {&kServerInitialized, &kPlayerConnected, &kConnectedToServer, &kPlayerDisconnected, &kDisconnectedFromServer,
          &kFailedToConnect, &kFailedToConnectToMasterServer, &kDisconnectedFromMasterServer, &kMasterServerEvent})
    {
        if (std::strcmp(message->name, name) == 0)
            return message;
    }
    return nullptr;
}

void RegisterRPCName(const std::string& name)
{
    if (NetworkManager* manager = GetNetworkManagerIfExists())
        manager->RegisterScriptRPC(name);
}
} // namespace

void NetworkScriptNotices::SendNetworkMessage(const char* name, const int* argument)
{
    const MessageIdentifier* message = FindNotice(name);
    if (message == nullptr)
    {
        NET_ERROR("Unknown network notice '%s'", name);
        return;
    }
    // A null pointer gives a message without data, while a pointer to zero still delivers the
    // integer 0.
    MessageData data = argument != nullptr ? MessageData::Int(*argument) : MessageData();
    SendMessageToActiveGameObjects(*message, data);
}

void InstallScriptRPCNameHook()
{
    SetScriptRPCNameCallback(&RegisterRPCName);
}

void RemoveScriptRPCNameHook()
{
    SetScriptRPCNameCallback(nullptr);
}

} // namespace Orvex
