#pragma once

// The seven members a message shows scripts: "type", "messageId",
// "creatorId", "senderId", "cursor", "timestamp" (seconds) and "content".

#include "cloud/framework/util/JSON.h"
#include "cloud/messaging/Message.h"

namespace Halvery::Orvex
{

inline util::JSON messageFields(const tmv::messaging::Message& message)
{
    util::JSON object;
    object["type"] = message.getType();
    object["messageId"] = message.getId();
    object["creatorId"] = message.getCreatorId();
    object["senderId"] = message.getSenderId();
    object["cursor"] = message.getCursor();
    object["timestamp"] = message.getTimestamp();
    object["content"] = message.getContent();
    return object;
}

} // namespace Halvery::Orvex
