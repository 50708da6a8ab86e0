using System;
using System.Collections.Generic;

// What a query reports about an actor.
public class ActorInfoRecord
{
    public string ownerAccountId;
    public int messageCount;
    public Dictionary<string, string> relations;
    public Dictionary<string, string> properties;
    public Dictionary<string, HalveryActorProxy.Permission> permissions;

    public static ActorInfoRecord FromJson(string text)
    {
        var record = new ActorInfoRecord();
        var members = HalveryJson.Parse(text) as Dictionary<string, object>;
        if (members == null)
            return record;
        foreach (var member in members)
        {
            switch (member.Key)
            {
            case "ownerAccountId":
                record.ownerAccountId = member.Value as string;
                break;
            case "messageCount":
                record.messageCount = Convert.ToInt32(member.Value);
                break;
            case "permissions":
                record.permissions = new Dictionary<string, HalveryActorProxy.Permission>();
                foreach (var entry in Members(member.Value))
                    record.permissions[entry.Key] = (HalveryActorProxy.Permission)Convert.ToInt32(entry.Value);
                break;
            case "relations":
                record.relations = Texts(member.Value);
                break;
            case "properties":
                record.properties = Texts(member.Value);
                break;
            }
        }
        return record;
    }

    public override string ToString()
    {
        var text = new System.Text.StringBuilder();
        text.Append("owner: ").Append(ownerAccountId).Append(", messages: ").Append(messageCount);
        if (permissions != null)
            foreach (var entry in permissions)
                text.Append(", ").Append(entry.Key).Append(": ").Append(entry.Value);
        if (relations != null && relations.Count > 0)
            text.Append(", relations: ").Append(HalveryJson.Serialize(ToObjects(relations)));
        if (properties != null && properties.Count > 0)
            text.Append(", properties: ").Append(HalveryJson.Serialize(ToObjects(properties)));
        return text.ToString();
    }

    static Dictionary<string, object> Members(object value)
    {
        return value as Dictionary<string, object> ?? new Dictionary<string, object>();
    }

    static Dictionary<string, string> Texts(object value)
    {
        var texts = new Dictionary<string, string>();
        foreach (var entry in Members(value))
            texts[entry.Key] = entry.Value as string ?? HalveryJson.Serialize(entry.Value);
        return texts;
    }

    static Dictionary<string, object> ToObjects(Dictionary<string, string> texts)
    {
        var objects = new Dictionary<string, object>();
        foreach (var entry in texts)
            objects[entry.Key] = entry.Value;
        return objects;
    }
}
