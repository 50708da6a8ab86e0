#include "engine/player/ScriptMessageQueue.h"

#include "engine/base/Log.h"
#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/Transform.h"
#include "engine/player/internal/ScriptMessageConversion.h"
#include "engine/scripting/MonoManager.h"
#include "engine/scripting/behaviour/CallByName.h"

#include <atomic>

namespace Orvex
{
namespace
{

// The script runtime's delivery: every script component of the object that
// has the method; nothing while no runtime runs.
bool SendToScriptComponents(Orvex::GameObject& target, const char* methodName, const ScriptMessageArgument& argument)
{
    if (GetMonoManagerPtr() == nullptr)
        return false;
    return SendMessageToGameObject(target, methodName, ConvertScriptMessageArgument(argument));
}

std::atomic<ScriptMessageSender> gSender{&SendToScriptComponents};

const char* TextOrEmpty(const char* text)
{
    return text != nullptr ? text : "";
}

} // namespace

void SetScriptMessageSender(ScriptMessageSender sender)
{
    gSender.store(sender);
}

ScriptMessageQueue& GetScriptMessageQueue()
{
    // A function-local static: created exactly once even when two threads race to it.
    static ScriptMessageQueue queue;
    return queue;
}

void QueueScriptMessage(const char* objectName, const char* methodName, const char* text)
{
    ScriptMessage message;
    message.objectName = TextOrEmpty(objectName);
    message.methodName = TextOrEmpty(methodName);
    message.argument.kind = ScriptMessageArgument::kText;
    message.argument.integerValue = -1;
    message.argument.floatValue = -1.0f;
    message.argument.text = TextOrEmpty(text);
    GetScriptMessageQueue().Push(std::move(message));
}

void ScriptMessageQueue::Push(ScriptMessage message)
{
    Mutex::AutoLock lock(m_Mutex);
    m_Messages.push_back(std::move(message));
}

std::size_t ScriptMessageQueue::GetCount()
{
    Mutex::AutoLock lock(m_Mutex);
    return m_Messages.size();
}

void ScriptMessageQueue::SendMessages()
{
    // Held for the whole pass: a receiver on this thread may queue more (the
    // mutex is recursive); other threads wait for the next frame.
    Mutex::AutoLock lock(m_Mutex);
    for (std::size_t i = 0; i < m_Messages.size(); ++i)
    {
        Transform* transform = FindActiveTransformByPath(m_Messages[i].objectName.c_str());
        Orvex::GameObject* target = transform != nullptr ? transform->GetGameObjectPtr() : nullptr;
        if (target == nullptr)
        {
            PrintConsole("SendMessage: object %s not found!\n", m_Messages[i].objectName.c_str());
            continue;
        }
        const ScriptMessageSender sender = gSender.load();
        // Copied: the receiver may grow the array and move the record.
        const ScriptMessage message = m_Messages[i];
        const bool received = sender != nullptr && sender(*target, message.methodName.c_str(), message.argument);
        if (!received)
            PrintConsole("SendMessage: object %s does not have receiver for function %s!\n",
                         m_Messages[i].objectName.c_str(), m_Messages[i].methodName.c_str());
    }
    m_Messages.clear();
}

} // namespace Orvex
