#include "engine/core/messages/MessageHandler.h"

#include "engine/base/Log.h"
#include "engine/base/MemoryManager.h"
#include "engine/core/object/ClassRegistry.h"
#include "engine/core/object/Object.h"

#include <algorithm>
#include <cstring>

namespace Orvex
{
namespace
{
MessageHandler* gMessageHandler = nullptr;
std::vector<ClassMessageTable>* gPendingTables = nullptr;

// Handlers cast the receiver to the class they were registered for: a
// receiver of another class (a damaged component list names the class) is
// reported and skipped.
bool ReceiverIsOfClass(const Object& receiver, int classID, const char* messageName)
{
    if (receiver.IsDerivedFrom(classID))
        return true;
    ErrorStringObject(LogFormat("Message \"%s\" is not delivered to %s (instance ID %d): it is stored as a %s",
                                messageName, Object::ClassIDToString(receiver.GetCachedClassID()).c_str(),
                                receiver.GetInstanceID(), Object::ClassIDToString(classID).c_str())
                          .c_str(),
                      receiver.GetInstanceID());
    return false;
}

std::vector<ClassMessageTable>& PendingTables()
{
    if (gPendingTables == nullptr)
        gPendingTables = NewWithLabel<std::vector<ClassMessageTable>>(kMemBaseObject);
    return *gPendingTables;
}

ClassMessageTable& PendingTableFor(int classID)
{
    auto& tables = PendingTables();
    if (tables.size() < static_cast<std::size_t>(classID) + 1)
        tables.resize(static_cast<std::size_t>(classID) + 1);
    return tables[classID];
}

struct NameLess
{
    bool operator()(const char* a, const char* b) const { return std::strcmp(a, b) < 0; }
};
} // namespace

MessageIdentifier::MessageIdentifier(const char* name_, int parameterType_, int options_,
                                     const char* scriptParameterClass_)
    : name(name_), scriptParameterClass(scriptParameterClass_), parameterType(parameterType_), options(options_)
{
    GetAllIdentifiers().push_back(this);
}

std::vector<MessageIdentifier*>& MessageIdentifier::GetAllIdentifiers()
{
    static std::vector<MessageIdentifier*> identifiers;
    return identifiers;
}

void ClassMessageTable::InheritFrom(const ClassMessageTable& ancestor)
{
    const std::size_t size = std::max(handlers.size(), ancestor.handlers.size());
    handlers.resize(size, nullptr);
    parameterTypes.resize(size, 0);
    for (std::size_t id = 0; id < ancestor.handlers.size(); ++id)
    {
        if (handlers[id] == nullptr && ancestor.handlers[id] != nullptr)
        {
            handlers[id] = ancestor.handlers[id];
            parameterTypes[id] = ancestor.parameterTypes[id];
        }
    }
    if (genericHandler == nullptr)
    {
        genericHandler = ancestor.genericHandler;
        canHandle = ancestor.canHandle;
    }
}

void MessageHandler::InitializeIdentifiers()
{
    std::map<const char*, MessageIdentifier, NameLess> collected;
    for (MessageIdentifier* identifier : MessageIdentifier::GetAllIdentifiers())
    {
        if (identifier->options & MessageIdentifier::kNotRegistered)
            continue;
        auto found = collected.find(identifier->name);
        if (found == collected.end())
        {
            collected.emplace(identifier->name, *identifier);
            continue;
        }
        const MessageIdentifier& first = found->second;
        const bool sameClass =
            (first.scriptParameterClass == nullptr) == (identifier->scriptParameterClass == nullptr) &&
            (first.scriptParameterClass == nullptr ||
             std::strcmp(first.scriptParameterClass, identifier->scriptParameterClass) == 0);
        if (first.parameterType != identifier->parameterType || !sameClass)
            ErrorString((std::string("There are conflicting definitions of the message: ") + identifier->name +
                         ". The parameter of one message has to be the same across all definitions of that message.")
                            .c_str());
        if (first.options != identifier->options)
            ErrorString((std::string("There are conflicting options of the message: ") + identifier->name).c_str());
    }

    m_Identifiers.clear();
    m_NameToID.clear();
    int id = 0;
    for (auto& [name, identifier] : collected)
    {
        identifier.messageID = id;
        m_Identifiers.push_back(identifier);
        m_NameToID[name] = id;
        ++id;
    }
    m_MessageCount = id;
    for (MessageIdentifier* identifier : MessageIdentifier::GetAllIdentifiers())
    {
        auto found = m_NameToID.find(identifier->name);
        identifier->messageID = found == m_NameToID.end() ? -1 : found->second;
    }
}

void MessageHandler::BuildSupportMatrix(std::vector<ClassMessageTable>& tables)
{
    m_Tables = tables;
    m_ClassCount = static_cast<int>(m_Tables.size());
    m_SupportMatrix.assign(static_cast<std::size_t>(m_MessageCount) * m_ClassCount, false);
    for (int classID = 0; classID < m_ClassCount; ++classID)
    {
        const ClassMessageTable& table = m_Tables[classID];
        for (int messageID = 0; messageID < m_MessageCount; ++messageID)
        {
            const bool specific =
                static_cast<std::size_t>(messageID) < table.handlers.size() && table.handlers[messageID] != nullptr;
            const bool generic = table.genericHandler != nullptr &&
                                 (m_Identifiers[messageID].options & MessageIdentifier::kSendToScripts);
            if (!specific && !generic)
                continue;
            const int registeredType = specific ? table.parameterTypes[messageID] : 0;
            const int messageType = m_Identifiers[messageID].parameterType;
            if (registeredType != 0 && registeredType != messageType)
            {
                ErrorStringFormat("The message: %s in the class with classID: %d uses a parameter type that is "
                                  "different from the message's parameter type: %d != %d.",
                                  m_Identifiers[messageID].name, classID, registeredType, messageType);
                continue;
            }
            m_SupportMatrix[static_cast<std::size_t>(messageID) * m_ClassCount + classID] = true;
        }
    }
}

void MessageHandler::SetSupportedMessage(int classID, int messageID, bool supported)
{
    if (static_cast<unsigned>(classID) < static_cast<unsigned>(m_ClassCount) &&
        static_cast<unsigned>(messageID) < static_cast<unsigned>(m_MessageCount))
        m_SupportMatrix[static_cast<std::size_t>(messageID) * m_ClassCount + classID] = supported;
}

void MessageHandler::HandleMessage(Object* receiver, int classID, int messageID, MessageData& data) const
{
    const ClassMessageTable& table = m_Tables[classID];
    MessageCallback handler =
        static_cast<std::size_t>(messageID) < table.handlers.size() ? table.handlers[messageID] : nullptr;
    if (handler == nullptr)
        handler = table.genericHandler;
    if (handler && ReceiverIsOfClass(*receiver, classID, m_Identifiers[messageID].name))
        handler(receiver, messageID, data);
}

bool MessageHandler::WillHandleMessage(Object* receiver, int classID, int messageID) const
{
    if (!receiver->IsDerivedFrom(classID))
        return false;
    const ClassMessageTable& table = m_Tables[classID];
    if (static_cast<std::size_t>(messageID) < table.handlers.size() && table.handlers[messageID])
        return true;
    if (table.genericHandler && (m_Identifiers[messageID].options & MessageIdentifier::kSendToScripts))
    {
        MessageData empty;
        return table.canHandle == nullptr || table.canHandle(receiver, messageID, empty);
    }
    return false;
}

int MessageHandler::MessageNameToID(const std::string& name) const
{
    auto found = m_NameToID.find(name);
    return found == m_NameToID.end() ? -1 : found->second;
}

MessageHandler& GetMessageHandler()
{
    if (gMessageHandler == nullptr)
        CreateMessageRegistry();
    return *gMessageHandler;
}

void CreateMessageRegistry()
{
    if (gMessageHandler == nullptr)
        gMessageHandler = NewWithLabel<MessageHandler>(kMemBaseObject);
    PendingTables();
    gMessageHandler->InitializeIdentifiers();
}

void BuildMessageRegistry()
{
    std::vector<int> classIDs;
    Object::FindAllDerivedClasses(kObjectClassID, classIDs, false);
    const int classCount = classIDs.empty() ? 1 : classIDs.back() + 1;
    auto& tables = PendingTables();
    if (tables.size() < static_cast<std::size_t>(classCount))
        tables.resize(static_cast<std::size_t>(classCount));

    for (int classID : classIDs)
    {
        const ClassRTTI* rtti = Object::ClassIDToRTTI(classID);
        for (const ClassRTTI* ancestor = rtti->base; ancestor && ancestor->classID != kObjectClassID;
             ancestor = ancestor->base)
            tables[classID].InheritFrom(tables[ancestor->classID]);
    }
    GetMessageHandler().BuildSupportMatrix(tables);
    tables.clear();
}

void DestroyMessageRegistry()
{
    DeleteWithLabel(gMessageHandler, kMemBaseObject);
    gMessageHandler = nullptr;
    DeleteWithLabel(gPendingTables, kMemBaseObject);
    gPendingTables = nullptr;
}

void RegisterMessageCallback(int classID, const MessageIdentifier& message, MessageCallback handler, int parameterType)
{
    if (message.messageID < 0)
        return; // unregistered identifiers are never delivered
    ClassMessageTable& table = PendingTableFor(classID);
    const std::size_t needed = static_cast<std::size_t>(message.messageID) + 1;
    if (table.handlers.size() < needed)
    {
        table.handlers.resize(needed, nullptr);
        table.parameterTypes.resize(needed, 0);
    }
    table.handlers[message.messageID] = handler;
    table.parameterTypes[message.messageID] = parameterType;
}

void RegisterAllMessagesCallback(int classID, MessageCallback genericHandler, CanHandleMessageCallback canHandle)
{
    ClassMessageTable& table = PendingTableFor(classID);
    table.genericHandler = genericHandler;
    table.canHandle = canHandle;
}

void SendMessageToObject(Object& object, const MessageIdentifier& message, MessageData& data)
{
    const MessageHandler& handler = GetMessageHandler();
    const int classID = object.GetCachedClassID();
    if (handler.HasMessageCallback(classID, message.messageID))
        handler.HandleMessage(&object, classID, message.messageID, data);
}

} // namespace Orvex
