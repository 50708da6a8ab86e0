/*
 * Turns engine messages into text lines in one list shared by all recorders. InitializeClass binds
 * each message to a handler, and the handlers format the argument and pass the line to Record.
 * Nothing here empties the list, so lines stay until a caller clears it through Received.
 */
#include "tests/support/engine/MessageRecorder.h"

#include "engine/core/messages/EngineMessages.h"
#include "engine/core/messages/MessageHandler.h"
#include "engine/core/object/ClassImplementation.h"
#include "engine/core/object/ClassRegistry.h"

namespace Orvex
{
namespace engine_test
{

ORVEX_TRANSFER_BASE_FIELDS_ONLY(MessageRecorder)
ORVEX_IMPLEMENT_CLASS(MessageRecorder)

void MessageRecorder::InitializeClass()
{
    RegisterMessageHandler<MessageRecorder, &MessageRecorder::OnLevelWasLoaded>(kLevelWasLoaded, kMessageInt);
    RegisterMessageHandler<MessageRecorder, &MessageRecorder::OnFocus>(kApplicationFocus, kMessageBool);
    RegisterMessageHandler<MessageRecorder, &MessageRecorder::OnPause>(kApplicationPause, kMessageBool);
    // Registered without an argument type, in line with OnQuit, which takes no MessageData.
    RegisterMessageHandler<MessageRecorder, &MessageRecorder::OnQuit>(kApplicationQuit);
}

std::vector<std::string>& MessageRecorder::Received()
{
    static std::vector<std::string> received;
    return received;
}

void MessageRecorder::OnLevelWasLoaded(MessageData& data)
{
    Record("level " + std::to_string(data.GetInt()));
}

void MessageRecorder::OnFocus(MessageData& data)
{
    // The bool is read as an int, and any nonzero value counts as true.
    Record(std::string("focus ") + (data.GetInt() != 0 ? "true" : "false"));
}

void MessageRecorder::OnPause(MessageData& data)
{
    Record(std::string("pause ") + (data.GetInt() != 0 ? "true" : "false"));
}

void MessageRecorder::OnQuit()
{
    Record("quit");
    // Calling an empty std::function would throw, so the callback stays optional.
    if (m_OnQuit)
        m_OnQuit();
}

void MessageRecorder::Record(const std::string& line)
{
    // With the tag "a", "level 3" becomes "a level 3".
    Received().push_back(m_Tag.empty() ? line : m_Tag + " " + line);
}

void RegisterMessageRecorder()
{
    RegisterClassWithCallbacks<MessageRecorder>(&MessageRecorder::InitializeClass);
}

} // namespace engine_test

} // namespace Orvex
