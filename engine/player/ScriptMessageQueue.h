#pragma once

// Native code on any thread reaches a named scene object's scripts with
// QueueScriptMessage(object, method, text). The player loop delivers the
// queued messages once per frame on the main thread, in queue order; a
// message queued by a receiver during delivery is delivered in the same pass.

#include "engine/base/Mutex.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Orvex
{
class GameObject;

struct ScriptMessageArgument
{
    enum Kind : std::int32_t
    {
        kNone = 1,
        kInteger = 2,
        kFloat = 3,
        kText = 4,
        kList = 5,
    };

    Kind kind = kNone;
    std::int32_t integerValue = 0;
    float floatValue = 0;
    std::string text;
    std::vector<ScriptMessageArgument> list;
};

struct ScriptMessage
{
    std::string objectName;
    std::string methodName;
    ScriptMessageArgument argument;
};

// Calls the method on every script component of the object that has it;
// true when at least one received the message. The default goes through the
// script runtime (nothing while none runs); tests may put their own in place.
using ScriptMessageSender = bool (*)(Orvex::GameObject& target, const char* methodName,
                                     const ScriptMessageArgument& argument);
void SetScriptMessageSender(ScriptMessageSender sender);

class ScriptMessageQueue
{
public:
    void Push(ScriptMessage message);
    // Delivers every queued message and empties the queue (main thread).
    void SendMessages();
    std::size_t GetCount();

private:
    Mutex m_Mutex;
    std::vector<ScriptMessage> m_Messages;
};

// The process's queue; created once, by whichever thread needs it first.
ScriptMessageQueue& GetScriptMessageQueue();

// Any thread: copies the three texts and queues them; never touches a script object.
void QueueScriptMessage(const char* objectName, const char* methodName, const char* text);

} // namespace Orvex
