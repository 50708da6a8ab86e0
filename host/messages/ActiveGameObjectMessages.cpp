/*
 * Turns a message name into one of the engine's three application message identifiers and
 * broadcasts it to active game objects.
 */
#include "host/messages/ActiveGameObjectMessages.h"

#include "engine/core/messages/EngineMessages.h"
#include "engine/core/messages/MessageHandler.h"
#include "engine/core/scene/GameObjectQueries.h"

#include <cstring>

namespace Orvex
{
namespace
{
const MessageIdentifier* FindMessage(const char* name)
{
    for (const MessageIdentifier* message : {&kApplicationFocus, &kApplicationPause, &kApplicationQuit})
    {
        // Compares the characters, not the pointers, so the name may come from any buffer.
        if (std::strcmp(message->name, name) == 0)
            return message;
    }
    return nullptr;
}
} // namespace

void SendMessageToActiveGameObjects(const char* name, const bool* argument)
{
    const MessageIdentifier* message = FindMessage(name);
    if (message == nullptr)
        return;
    // The pointer tells "false" from "no argument": a pointer to false sends Bool(false), null
    // sends empty data.
    MessageData data = argument != nullptr ? MessageData::Bool(*argument) : MessageData();
    SendMessageToActiveGameObjects(*message, data);
}

} // namespace Orvex
