using System;
using System.Collections.Generic;

// One message of the messaging service as scripts see it.
public class MailboxMessage
{
    public string type;
    public string messageId;
    public string senderId;
    public string creatorId;
    public string content;
    public string cursor;
    public long timestamp;
    public Dictionary<string, string> metadata;

    public MailboxMessage()
    {
    }

    // Read-only views of the texts a message's reader asks for most.
    public string Type { get { return type; } }
    public string Content { get { return content; } }
    public string MessageId { get { return messageId; } }
    public string SenderId { get { return senderId; } }
    public string CreatorId { get { return creatorId; } }

    public MailboxMessage(string content)
    {
        this.content = content;
    }

    // The non-empty texts, "timestamp" as a number, then the metadata
    // entries under their own keys.
    public Dictionary<string, object> ToDictionary()
    {
        var members = new Dictionary<string, object>();
        AddText(members, "type", type);
        AddText(members, "messageId", messageId);
        AddText(members, "senderId", senderId);
        AddText(members, "creatorId", creatorId);
        AddText(members, "content", content);
        AddText(members, "cursor", cursor);
        members["timestamp"] = (double)timestamp;
        if (metadata != null)
            foreach (var entry in metadata)
                members[entry.Key] = entry.Value;
        return members;
    }

    public string ToJson()
    {
        return HalveryJson.Serialize(ToDictionary());
    }

    // The message fields of one object; every other member is dropped.
    public static MailboxMessage FromJson(string json)
    {
        return FromDictionary(HalveryJson.Parse(json) as Dictionary<string, object>);
    }

    public static MailboxMessage FromDictionary(Dictionary<string, object> members)
    {
        var message = new MailboxMessage();
        if (members == null)
            return message;
        message.type = TextOf(members, "type", message.type);
        message.messageId = TextOf(members, "messageId", message.messageId);
        message.senderId = TextOf(members, "senderId", message.senderId);
        message.creatorId = TextOf(members, "creatorId", message.creatorId);
        message.content = TextOf(members, "content", message.content);
        message.cursor = TextOf(members, "cursor", message.cursor);
        object stamp;
        if (members.TryGetValue("timestamp", out stamp))
        {
            // A 32-bit stamp is taken sign-extended; the reader's 64-bit and
            // floating-point numbers as before.
            if (stamp is int)
                message.timestamp = (int)stamp;
            else if (stamp is long || stamp is double)
                message.timestamp = Convert.ToInt64(stamp);
        }
        return message;
    }

    // A list of messages from a JSON array of message objects; anything
    // else gives an empty list. Members other than the message fields are
    // kept, as text, in the metadata when keepMetadata is set.
    public static List<MailboxMessage> ListFromJson(string json, bool keepMetadata)
    {
        var list = new List<MailboxMessage>();
        var elements = HalveryJson.Parse(json) as List<object>;
        if (elements == null)
            return list;
        foreach (object element in elements)
        {
            var members = element as Dictionary<string, object>;
            if (members == null)
                continue;
            MailboxMessage message = FromDictionary(members);
            if (keepMetadata)
            {
                object stamp;
                if (members.TryGetValue("timestamp", out stamp) && stamp != null && !(stamp is string))
                    message.timestamp = (long)Convert.ToDouble(stamp);
                foreach (var member in members)
                {
                    if (IsField(member.Key))
                        continue;
                    if (message.metadata == null)
                        message.metadata = new Dictionary<string, string>();
                    message.metadata[member.Key] = member.Value as string ?? HalveryJson.Serialize(member.Value);
                }
            }
            list.Add(message);
        }
        return list;
    }

    public override bool Equals(object other)
    {
        var that = other as MailboxMessage;
        return that != null && type == that.type && messageId == that.messageId && senderId == that.senderId &&
               creatorId == that.creatorId && content == that.content && cursor == that.cursor &&
               timestamp == that.timestamp;
    }

    public override int GetHashCode()
    {
        return (messageId ?? "").GetHashCode() ^ (content ?? "").GetHashCode();
    }

    static bool IsField(string name)
    {
        return name == "type" || name == "messageId" || name == "senderId" || name == "creatorId" ||
               name == "content" || name == "cursor" || name == "timestamp";
    }

    static string TextOf(Dictionary<string, object> members, string name, string current)
    {
        object value;
        if (!members.TryGetValue(name, out value))
            return current;
        return value as string;
    }

    static void AddText(Dictionary<string, object> members, string name, string value)
    {
        if (!string.IsNullOrEmpty(value))
            members[name] = value;
    }
}
