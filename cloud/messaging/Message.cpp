#include "cloud/messaging/Message.h"

#include "cloud/core/requests/CloudServiceException.h"

namespace tmv::messaging
{

struct MessageImpl
{
    std::string type;
    std::string id;
    std::string cursor;
    std::string creatorId;
    std::string senderId;
    std::string content;
    int32_t timestamp = 0;
    std::map<std::string, std::string> metadata;
};

Message::Message(const std::string& content) : m_impl(std::make_unique<MessageImpl>())
{
    if (content.empty())
        throw CloudServiceException("Message::Message: Invalid 'content' argument.", -1);
    m_impl->content = content;
}

Message::Message(const std::string& type, const std::string& id, const std::string& cursor,
                 const std::string& creatorId, const std::string& senderId, const std::string& content,
                 int32_t timestamp, const std::map<std::string, std::string>& metadata)
    : m_impl(std::make_unique<MessageImpl>(
          MessageImpl{type, id, cursor, creatorId, senderId, content, timestamp, metadata}))
{
}

Message::Message(const Message& other) : m_impl(std::make_unique<MessageImpl>(*other.m_impl)) {}

Message& Message::operator=(const Message& other)
{
    *m_impl = *other.m_impl;
    return *this;
}

Message::~Message() = default;

const std::string& Message::getType() const
{
    return m_impl->type;
}

const std::string& Message::getId() const
{
    return m_impl->id;
}

const std::string& Message::getCursor() const
{
    return m_impl->cursor;
}

const std::string& Message::getCreatorId() const
{
    return m_impl->creatorId;
}

const std::string& Message::getSenderId() const
{
    return m_impl->senderId;
}

const std::string& Message::getContent() const
{
    return m_impl->content;
}

int32_t Message::getTimestamp() const
{
    return m_impl->timestamp;
}

const std::map<std::string, std::string>& Message::getMetadata() const
{
    return m_impl->metadata;
}

void Message::setId(const std::string& id)
{
    m_impl->id = id;
}

} // namespace tmv::messaging
