using System;
using System.Globalization;
using Newtonsoft.Json.Linq;

// Reads of the mission table's nodes. An absent key is a null node; numbers
// are read as floats (numbers or numeric texts) and an unparsable one reads
// as 0; integers truncate.
public static class MissionNode
{
    public static bool IsPresent(JToken node)
    {
        return node != null && node.Type != JTokenType.Null;
    }

    // Present and not an empty text.
    public static bool HasValue(JToken node)
    {
        return IsPresent(node) && !string.IsNullOrEmpty(Text(node));
    }

    public static string Text(JToken node)
    {
        return DataDocument.ToText(node);
    }

    public static string Text(JToken node, string key)
    {
        return Text(Child(node, key));
    }

    public static JToken Child(JToken node, string key)
    {
        var obj = node as JObject;
        return obj != null ? obj[key] : null;
    }

    public static float Float(JToken node, string key)
    {
        return DataDocument.ToFloat(Child(node, key));
    }

    public static int Int(JToken node, string key)
    {
        return DataDocument.ToInt(Child(node, key));
    }

    public static bool Bool(JToken node, string key, bool absent)
    {
        JToken value = Child(node, key);
        if (!IsPresent(value))
            return absent;
        if (value.Type == JTokenType.Boolean)
            return (bool)value;
        string text = Text(value);
        if (string.Equals(text, "true", StringComparison.OrdinalIgnoreCase) || text == "1")
            return true;
        if (string.Equals(text, "false", StringComparison.OrdinalIgnoreCase) || text == "0")
            return false;
        return absent;
    }

    public static JArray Array(JToken node, string key)
    {
        return Child(node, key) as JArray;
    }

    // An enumeration member by name; an unknown name fails the table's load.
    public static T ParseMember<T>(string name) where T : struct
    {
        T value;
        if (!Enum.TryParse(name, false, out value) || !Enum.IsDefined(typeof(T), value) || IsNumber(name))
            throw new MissionTableException("unknown " + typeof(T).Name + " \"" + name + "\"");
        return value;
    }

    // An enumeration member by name, or the fallback for an unknown name.
    public static T ParseMemberOr<T>(string name, T fallback) where T : struct
    {
        T value;
        if (name == null || IsNumber(name) || !Enum.TryParse(name, false, out value) || !Enum.IsDefined(typeof(T), value))
            return fallback;
        return value;
    }

    static bool IsNumber(string name)
    {
        int ignored;
        return int.TryParse(name, NumberStyles.Integer, CultureInfo.InvariantCulture, out ignored);
    }
}
