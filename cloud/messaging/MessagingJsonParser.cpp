#include "cloud/messaging/MessagingJsonParser.h"

#include "cloud/core/requests/CloudServiceException.h"

namespace tmv::messaging
{

namespace
{

const char MALFORMED[] = "MessagingJsonParser: Malformed JSON response.";

util::JSON parse(const std::string& text)
{
    util::JSON value;
    value.parse(text);
    return value;
}

// Runs a reader, turning JSON failures into code -2.
template <class Read>
auto guarded(Read read) -> decltype(read())
{
    try
    {
        return read();
    }
    catch (const util::JSON::JSONException& e)
    {
        throw CloudServiceException(e.what(), -2);
    }
}

Message readMessageObject(const util::JSON& object, const std::string& cursor, bool skipRequest)
{
    std::string type, id, creatorId, senderId, content;
    int32_t timestamp = 0;
    std::map<std::string, std::string> metadata;
    for (const auto& [name, value] : object.getObject())
    {
        if (name == "class")
            type = value.getString();
        else if (name == "id")
            id = value.getString();
        else if (name == "from")
            senderId = value.getString();
        else if (name == "sender")
        {
            if (value.isString())
                creatorId = value.getString();
        }
        else if (name == "content")
        {
            if (value.isString())
                content = value.getString();
        }
        else if (name == "timestamp")
        {
            value.checkType(util::JSON::TYPE_NUMBER);
            timestamp = static_cast<int32_t>(value.getLong() / 1000);
        }
        else if (skipRequest && name == "request")
            continue;
        else
            metadata[name] = value.isString() ? value.getString() : value.toString();
    }
    if (type.empty() || id.empty() || senderId.empty())
        throw CloudServiceException(MALFORMED, -2);
    return Message(type, id, cursor, creatorId, senderId, content, timestamp, metadata);
}

std::string readId(const std::string& body)
{
    return guarded(
        [&]
        {
            util::JSON root = parse(body);
            return std::string(root["id"].getString());
        });
}

} // namespace

std::vector<Message> MessagingJsonParser::toMessages(const std::string& body)
{
    return guarded(
        [&]
        {
            const util::JSON root = parse(body);
            const util::JSON::ArrayType& elements = root.getArray("messages");
            std::vector<Message> messages;
            messages.reserve(elements.size());
            for (const util::JSON& element : elements)
                messages.push_back(toMessage(element.toString()));
            return messages;
        });
}

Message MessagingJsonParser::toMessage(const std::string& text)
{
    return guarded(
        [&]
        {
            const util::JSON root = parse(text);
            const std::string cursor = root.getString("cursor");
            return readMessageObject(root.getValue("message"), cursor, false);
        });
}

Message MessagingJsonParser::toResponse(const std::string& body)
{
    return guarded(
        [&]
        {
            const util::JSON root = parse(body);
            return readMessageObject(root.getValue("response"), "", true);
        });
}

std::string MessagingJsonParser::toMessageId(const std::string& body)
{
    return readId(body);
}

std::string MessagingJsonParser::toActorId(const std::string& body)
{
    return readId(body);
}

ActorInfo MessagingJsonParser::toActorInfo(const std::string& body)
{
    return guarded(
        [&]
        {
            const util::JSON root = parse(body);
            std::string ownerAccountId, metadata;
            std::map<std::string, std::string> relations, properties;
            ActorPermissions permissions;
            int32_t entitySize = 0;
            for (const auto& [name, value] : root.getObject())
            {
                if (name == "ownerAccountId")
                {
                    if (!value.isNull())
                        ownerAccountId = value.getString();
                }
                else if (name == "relations")
                {
                    for (const util::JSON& relation : value.getArray())
                        relations.emplace(relation.getString("name"), relation.getString("owner"));
                }
                else if (name == "entitySize")
                    entitySize = value.getInt();
                else if (name == "properties")
                {
                    for (const auto& [key, property] : value.getObject())
                        properties[key] = property.getString();
                }
                else if (name == "permissions")
                {
                    for (const util::JSON& entry : value.getArray())
                    {
                        const std::string& attributes = entry.getString("attributes");
                        ActorPermissions::Permission level = ActorPermissions::None;
                        if (attributes == "r")
                            level = ActorPermissions::Read;
                        else if (attributes == "w")
                            level = ActorPermissions::Write;
                        else if (attributes == "rw")
                            level = ActorPermissions::ReadWrite;
                        permissions.setPermission(entry.getString("accountId"), level);
                    }
                }
                else if (name == "metadata")
                {
                    if (!value.isNull())
                        metadata = value.getString();
                }
            }
            if (ownerAccountId.empty() || entitySize < 0)
                throw CloudServiceException(MALFORMED, -2);
            return ActorInfo(ownerAccountId, relations, properties, permissions, metadata, entitySize);
        });
}

util::JSON MessagingJsonParser::toCreateActorJson(const ActorPermissions& permissions, const std::string& metadata,
                                                  long ttl, long timeToWrite)
{
    util::JSON body;
    if (!metadata.empty())
        body["metadata"] = metadata;
    if (ttl >= 1)
        body["ttl"] = static_cast<int64_t>(ttl);
    if (timeToWrite >= 1)
        body["timeToWrite"] = static_cast<int64_t>(timeToWrite);
    body["permissions"] = toPermissionsJson(permissions);
    return body;
}

util::JSON::ArrayType MessagingJsonParser::toPermissionsJson(const ActorPermissions& permissions)
{
    util::JSON::ArrayType entries;
    for (const auto& [accountId, level] : permissions.getPermissions())
    {
        util::JSON entry;
        entry["accountId"] = accountId;
        if (level == ActorPermissions::Write)
            entry["attributes"] = "w";
        else if (level == ActorPermissions::Read)
            entry["attributes"] = "r";
        else
            entry["attributes"] = "rw";
        entries.push_back(entry);
    }
    return entries;
}

} // namespace tmv::messaging
