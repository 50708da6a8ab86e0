/*
 * Looks a message name up among three known engine messages and sends it to the active game
 * objects, tagged ones before untagged. IDs are gathered in a first pass and turned back into
 * objects one at a time in a second. InstallActiveGameObjectMessages stores the sender in the
 * player loop hooks, so it has to run before the loop can reach it.
 */
#include "host/ActiveGameObjectMessages.h"

#include "engine/core/EngineMessages.h"
#include "engine/core/GameObject.h"
#include "engine/player/PlayerLoopHooks.h"

#include <cstring>
#include <vector>

namespace
{
const MessageIdentifier* FindMessage(const char* name)
{
    for (const MessageIdentifier* message : {&kApplicationFocus, &kApplicationPause, &kApplicationQuit})
    {
        if (std::strcmp(message->name, name) == 0)
            return message;
    }
    return nullptr;
}
} // namespace

void SendMessageToActiveGameObjects(const char* name, const bool* argument)
{
    const MessageIdentifier* message = FindMessage(name);
    // A name other than those three sends nothing and logs nothing.
    if (message == nullptr)
        return;
    // Receivers may activate, deactivate or destroy objects: walk a snapshot
    // of instance IDs and skip the objects gone since.
    std::vector<int> targets;
    auto collect = [&](Orvex::GameObject& gameObject) { targets.push_back(gameObject.GetInstanceID()); };
    Orvex::GetTaggedActiveGameObjects().ForEach(collect);
    Orvex::GetUntaggedActiveGameObjects().ForEach(collect);
    for (int instanceID : targets)
    {
        auto* gameObject = static_cast<Orvex::GameObject*>(InstanceIDToObjectNoLoad(instanceID));
        // An object that an earlier receiver deactivated still resolves, so its active state is
        // checked again just before the send.
        if (gameObject == nullptr || !gameObject->IsInActiveList())
            continue;
        MessageData data = argument != nullptr ? MessageData::Bool(*argument) : MessageData();
        gameObject->SendMessageAny(*message, data);
    }
}

void InstallActiveGameObjectMessages()
{
    GetPlayerLoopHooks().sendMessageToActiveGameObjects = &SendMessageToActiveGameObjects;
}
