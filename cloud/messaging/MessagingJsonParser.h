#pragma once

// Readers of the messaging service's answers and the writer of the
// createActor body. Every reader failure is a CloudServiceException: -2 for
// an answer that cannot be read, -1 for a permission entry with an empty
// account id. No reader returns a partly filled value.

#include "cloud/framework/util/JSON.h"
#include "cloud/messaging/ActorTypes.h"
#include "cloud/messaging/Message.h"

#include <string>
#include <vector>

namespace tmv::messaging
{

class MessagingJsonParser
{
public:
    static std::vector<Message> toMessages(const std::string& body);
    static Message toMessage(const std::string& text);
    // The "response" of an ask answer; its "request" member is skipped.
    static Message toResponse(const std::string& body);
    static std::string toMessageId(const std::string& body);
    static std::string toActorId(const std::string& body);
    static ActorInfo toActorInfo(const std::string& body);
    static util::JSON toCreateActorJson(const ActorPermissions& permissions, const std::string& metadata, long ttl,
                                        long timeToWrite);
    static util::JSON::ArrayType toPermissionsJson(const ActorPermissions& permissions);
};

} // namespace tmv::messaging
