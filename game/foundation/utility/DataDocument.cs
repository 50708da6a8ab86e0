using System.Collections.Generic;
using Newtonsoft.Json;
using Newtonsoft.Json.Linq;
using OrvexEngine;

// Reads a table's JSON document from the player preferences. A document that
// is missing is an empty table; one that does not parse, or whose root is of
// the wrong kind, logs one error naming the key and reads as none.
public static class DataDocument
{
    public static JObject ReadObject(string key)
    {
        JToken token = Read(key);
        if (token == null || token is JObject)
            return (JObject)token;
        Debug.LogError("DataDocument: \"" + key + "\" is not a JSON object");
        return null;
    }

    // The parsed document, or null when it is missing or does not parse (logged).
    public static JToken Read(string key)
    {
        string text = GameUtility.GetPrefString(key);
        if (string.IsNullOrEmpty(text))
            return null;
        try
        {
            return JToken.Parse(text);
        }
        catch (JsonException e)
        {
            Debug.LogError("DataDocument: \"" + key + "\" does not parse: " + e.Message);
            return null;
        }
    }

    // A float of a JSON value, lenient: numbers and numeric texts, 0 otherwise.
    public static float ToFloat(JToken token)
    {
        if (token == null)
            return 0f;
        if (token.Type == JTokenType.Float || token.Type == JTokenType.Integer)
            return (float)token;
        float value;
        if (token.Type == JTokenType.String &&
            float.TryParse((string)token, System.Globalization.NumberStyles.Float,
                           System.Globalization.CultureInfo.InvariantCulture, out value))
            return value;
        return 0f;
    }

    // An integer of a JSON value: its float truncated towards zero.
    public static int ToInt(JToken token)
    {
        return (int)ToFloat(token);
    }

    // The text of a JSON value; null when absent or null.
    public static string ToText(JToken token)
    {
        if (token == null || token.Type == JTokenType.Null)
            return null;
        return token.Type == JTokenType.String ? (string)token : token.ToString(Formatting.None);
    }

    // The members of a JSON object whose values are objects, in document
    // order; a member of another kind logs one error naming it and is skipped.
    // Nothing for a section that is no object.
    public static IEnumerable<KeyValuePair<string, JObject>> ObjectMembers(JToken section, string table, string what)
    {
        var members = section as JObject;
        if (members == null)
            yield break;
        foreach (KeyValuePair<string, JToken> member in members)
        {
            var body = member.Value as JObject;
            if (body == null)
            {
                Debug.LogError(table + ": " + what + " \"" + member.Key + "\" is not an object; it is skipped");
                continue;
            }
            yield return new KeyValuePair<string, JObject>(member.Key, body);
        }
    }

    // The entries of a JSON list that are objects with an id, in document
    // order, each with its id; other entries are left out. Nothing for a root
    // that is no list.
    public static IEnumerable<KeyValuePair<string, JObject>> ListEntries(JToken root)
    {
        var list = root as JArray;
        if (list == null)
            yield break;
        foreach (JToken token in list)
        {
            var fields = token as JObject;
            string id = fields != null ? ToText(fields["id"]) : null;
            if (!string.IsNullOrEmpty(id))
                yield return new KeyValuePair<string, JObject>(id, fields);
        }
    }
}
