#pragma once

// One message of the messaging service: its server identity, origin,
// content and the extra members it came with. Copies are deep.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace tmv::messaging
{

struct MessageImpl;

class Message
{
public:
    // Throws CloudServiceException "Message::Message: Invalid 'content'
    // argument." (-1) for empty content.
    explicit Message(const std::string& content);
    Message(const std::string& type, const std::string& id, const std::string& cursor, const std::string& creatorId,
            const std::string& senderId, const std::string& content, int32_t timestamp,
            const std::map<std::string, std::string>& metadata);
    Message(const Message& other);
    Message& operator=(const Message& other);
    ~Message();

    const std::string& getType() const;
    const std::string& getId() const;
    const std::string& getCursor() const;
    const std::string& getCreatorId() const;
    const std::string& getSenderId() const;
    const std::string& getContent() const;
    // Seconds.
    int32_t getTimestamp() const;
    const std::map<std::string, std::string>& getMetadata() const;

    void setId(const std::string& id);

private:
    std::unique_ptr<MessageImpl> m_impl;
};

} // namespace tmv::messaging
