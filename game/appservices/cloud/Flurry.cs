using System.Collections.Generic;
using System.Runtime.InteropServices;

// The script side of the second analytics service's native adapter. A map
// travels packed, "values///keys" with each list joined by "|||"; a map of
// more than ten parameters goes out as several events of at most ten.
public static class Flurry
{
    public const int MaxParameters = 10;

    [DllImport("__Internal")]
    static extern void _FlurryInit(string apiKey);
    [DllImport("__Internal")]
    static extern void _LogEvent(string name);
    [DllImport("__Internal")]
    static extern void _LogEventWithParameters(string name, string packed);
    [DllImport("__Internal")]
    static extern void _LogTimedEvent(string name);
    [DllImport("__Internal")]
    static extern void _EndTimedEvent(string name);
    [DllImport("__Internal")]
    static extern void _LogTimedEventWithParameters(string name, string packed);
    [DllImport("__Internal")]
    static extern void _EndTimedEventWithParameters(string name, string packed);
    [DllImport("__Internal")]
    static extern void _SetGender(string gender);
    [DllImport("__Internal")]
    static extern void _SetAge(int age);

    // The key comes from configuration; it is handed on, never logged here.
    public static void Init(string apiKey) { _FlurryInit(apiKey ?? string.Empty); }
    public static void LogEvent(string name) { _LogEvent(name); }

    public static void LogEvent(string name, Dictionary<string, string> parameters)
    {
        foreach (Dictionary<string, string> part in Split(parameters))
            _LogEventWithParameters(name, Pack(part));
    }

    public static void LogTimedEvent(string name) { _LogTimedEvent(name); }
    public static void EndTimedEvent(string name) { _EndTimedEvent(name); }
    public static void LogTimedEvent(string name, Dictionary<string, string> parameters)
    {
        _LogTimedEventWithParameters(name, Pack(parameters));
    }
    public static void EndTimedEvent(string name, Dictionary<string, string> parameters)
    {
        _EndTimedEventWithParameters(name, Pack(parameters));
    }

    // "M" or "F"; the adapter ignores anything else.
    public static void SetGender(string gender) { _SetGender(gender); }
    public static void SetAge(int age) { _SetAge(age); }

    public static List<Dictionary<string, string>> Split(Dictionary<string, string> parameters)
    {
        var parts = new List<Dictionary<string, string>>();
        var part = new Dictionary<string, string>();
        foreach (var pair in parameters)
        {
            if (part.Count == MaxParameters)
            {
                parts.Add(part);
                part = new Dictionary<string, string>();
            }
            part[pair.Key] = pair.Value;
        }
        parts.Add(part);
        return parts;
    }

    public static string Pack(Dictionary<string, string> parameters)
    {
        return string.Join("|||", new List<string>(parameters.Values).ToArray()) + "///" +
               string.Join("|||", new List<string>(parameters.Keys).ToArray());
    }
}
