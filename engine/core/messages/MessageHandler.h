#pragma once

// The message registry: which classes handle which engine messages, and the
// handler to call. Handlers are registered per class during engine start,
// inherited along the class tree when the registry is built, and answered
// with one bit test when a message is sent.

#include "engine/core/messages/MessageIdentifier.h"

#include <map>
#include <string>
#include <vector>

namespace Orvex
{
class Object;

using MessageCallback = void (*)(Object* receiver, int messageID, MessageData& data);
using CanHandleMessageCallback = bool (*)(Object* receiver, int messageID, MessageData& data);

struct ClassMessageTable
{
    std::vector<MessageCallback> handlers; // by message ID
    std::vector<int> parameterTypes;       // by message ID; 0 = unchecked
    MessageCallback genericHandler = nullptr;
    CanHandleMessageCallback canHandle = nullptr;

    void InheritFrom(const ClassMessageTable& ancestor);
};

class MessageHandler
{
public:
    // Assigns the IDs of the registered identifiers, in byte order of their names.
    void InitializeIdentifiers();
    // Copies the per-class tables and fills the support matrix.
    void BuildSupportMatrix(std::vector<ClassMessageTable>& tables);

    bool HasMessageCallback(int classID, int messageID) const
    {
        if (static_cast<unsigned>(classID) >= static_cast<unsigned>(m_ClassCount) ||
            static_cast<unsigned>(messageID) >= static_cast<unsigned>(m_MessageCount))
            return false;
        return m_SupportMatrix[static_cast<std::size_t>(messageID) * m_ClassCount + classID];
    }
    // Physics switches single bits off and on around its simulation step.
    void SetSupportedMessage(int classID, int messageID, bool supported);

    // Calls the class's handler for the message, or its generic handler.
    void HandleMessage(Object* receiver, int classID, int messageID, MessageData& data) const;
    // A specific handler answers yes; a generic one asks its can-handle query.
    bool WillHandleMessage(Object* receiver, int classID, int messageID) const;

    int GetMessageCount() const { return m_MessageCount; }
    int GetClassCount() const { return m_ClassCount; }
    const char* GetMessageName(int messageID) const { return m_Identifiers[messageID].name; }
    int GetParameterType(int messageID) const { return m_Identifiers[messageID].parameterType; }
    const MessageIdentifier& GetIdentifier(int messageID) const { return m_Identifiers[messageID]; }
    int MessageNameToID(const std::string& name) const;

private:
    std::vector<bool> m_SupportMatrix;
    std::vector<ClassMessageTable> m_Tables;
    int m_ClassCount = 0;
    int m_MessageCount = 0;
    std::vector<MessageIdentifier> m_Identifiers;
    std::map<std::string, int> m_NameToID;
};

// Creates the empty registry and assigns message IDs (engine start, after the class registry).
void CreateMessageRegistry();
// Inherits handlers along the class tree and fills the support matrix (graphics start).
void BuildMessageRegistry();
void DestroyMessageRegistry();
MessageHandler& GetMessageHandler();

void RegisterMessageCallback(int classID, const MessageIdentifier& message, MessageCallback handler, int parameterType);
void RegisterAllMessagesCallback(int classID, MessageCallback genericHandler, CanHandleMessageCallback canHandle);

// Typed registration of a member function as the handler of a message:
//   RegisterMessageHandler<Transform, &Transform::OnParentChanged>(kTransformParentChanged);
//   RegisterMessageHandler<Rigidbody, &Rigidbody::OnTransformChanged>(kTransformChanged, kMessageInt);
template <class T, void (T::*Method)()>
void RegisterMessageHandler(const MessageIdentifier& message)
{
    RegisterMessageCallback(
        T::kClassID, message, [](Object* receiver, int, MessageData&) { (static_cast<T*>(receiver)->*Method)(); },
        kMessageNoParameter);
}

template <class T, void (T::*Method)(MessageData&)>
void RegisterMessageHandler(const MessageIdentifier& message, int parameterType)
{
    RegisterMessageCallback(
        T::kClassID, message,
        [](Object* receiver, int, MessageData& data) { (static_cast<T*>(receiver)->*Method)(data); }, parameterType);
}

// Delivery to a single object.
void SendMessageToObject(Object& object, const MessageIdentifier& message, MessageData& data);

} // namespace Orvex
