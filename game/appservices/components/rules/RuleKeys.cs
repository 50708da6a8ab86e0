// The keys of the rules document.
public static class RuleKeys
{
    public const string PrefKey = "trigger_rules";
    public const string RuleType = "type";
    public const string Name = "name";
    public const string Tags = "tags";
    public const string Conditions = "conditions";
    public const string ConditionType = "type";
    public const string ContextText = "context_text";
    public const string ValueText = "value_text";
    public const string TextText = "text";
    public const string Amount = "amount";
    public const string Start = "start";
    public const string End = "end";
    public const string DateFormat = "yyyy-MM-dd HH:mm:ss";
    public const string EventKey = "event";
    public const string Duration = "duration";
    public const string Minutes = "minutes";
    public const string Seconds = "seconds";
    public const string Contexts = "contexts";

    // The text of a member, or null when it is absent or not a text.
    public static string Text(Newtonsoft.Json.Linq.JObject data, string key)
    {
        Newtonsoft.Json.Linq.JToken token = data[key];
        return token != null && token.Type == Newtonsoft.Json.Linq.JTokenType.String ? (string)token : null;
    }

    // The elements of an array member; none when it is absent or not an array.
    public static Newtonsoft.Json.Linq.JArray Array(Newtonsoft.Json.Linq.JObject data, string key)
    {
        return data[key] as Newtonsoft.Json.Linq.JArray;
    }

    // An integer member, 0 when absent or not a whole number.
    public static int Integer(Newtonsoft.Json.Linq.JObject data, string key)
    {
        Newtonsoft.Json.Linq.JToken token = data[key];
        return token != null && token.Type == Newtonsoft.Json.Linq.JTokenType.Integer ? (int)token : 0;
    }
}
