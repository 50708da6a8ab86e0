#pragma once

#include <cstdint>
#include <vector>

namespace Orvex
{
// Codes of a message's parameter: below 100000 a class ID (the data carries
// an engine object of that class), from 100000 a value kind.
enum MessageParameterType : int
{
    kMessageNoParameter = 0,
    kMessageInt = 100000,
    kMessageBool = 100001,
    kMessageIntAsFloat = 100002,
    kMessageScriptObject = 100003,
    kMessageCollision = 100004,
    kMessageVelocityChange = 100005,
    kMessageAnimatorMove = 100006,
    kMessageCollision2D = 100007,
};

// One static instance per engine message. Every instance joins the global
// list when constructed; the registry gives the registered ones dense IDs,
// in byte order of their names.
class MessageIdentifier
{
public:
    enum Options : int
    {
        kNoOptions = 0,
        kSendToScripts = 1,           // scripts receive it through the generic handler
        kNotRegistered = 2,           // no ID, never delivered
        kNotToDisabledBehaviours = 4, // skipped for a disabled script behaviour
    };

    MessageIdentifier(const char* name, int parameterType, int options, const char* scriptParameterClass = nullptr);
    MessageIdentifier(const MessageIdentifier&) = default;
    MessageIdentifier& operator=(const MessageIdentifier&) = default;

    // All identifiers in construction order.
    static std::vector<MessageIdentifier*>& GetAllIdentifiers();

    const char* name;
    const char* scriptParameterClass;
    mutable int messageID = -1; // assigned when the registry is created
    int parameterType;
    int options;
};

// The record passed with every delivery.
struct MessageData
{
    int type = kMessageNoParameter;
    std::intptr_t data = 0;
    std::intptr_t scriptData = 0;

    MessageData() = default;
    static MessageData Int(int value) { return MessageData{kMessageInt, value}; }
    static MessageData Bool(bool value) { return MessageData{kMessageBool, value ? 1 : 0}; }
    template <class T>
    static MessageData ObjectOf(T* object, int classID)
    {
        return MessageData{classID, reinterpret_cast<std::intptr_t>(object)};
    }
    template <class T>
    T* GetObject() const
    {
        return reinterpret_cast<T*>(data);
    }
    int GetInt() const { return static_cast<int>(data); }

private:
    MessageData(int type_, std::intptr_t data_) : type(type_), data(data_) {}
};

} // namespace Orvex
