using System.Collections.Generic;
using OrvexEngine;

// Game events travel as one byte: every device registers the same names in
// the same order, so a name's code is its place in that order. Only the low
// byte travels, so at most 256 names fit between two Clears. Main thread
// only, except that the LAN worker reads the name map when it replays
// buffered events: Register and Clear must not run meanwhile.
public class RemoteEventName
{
    static readonly Dictionary<string, int> codes = new Dictionary<string, int>();
    static readonly Dictionary<int, string> names = new Dictionary<int, string>();
    static int nextCode;

    readonly string name;

    public RemoteEventName(string name)
    {
        if (name != null && codes.ContainsKey(name))
            this.name = name;
        else
            Debug.LogError("Remote event \"" + name + "\" is not registered; register it on every device in the same order");
    }

    public RemoteEventName(int code)
    {
        if (!names.TryGetValue(code, out name))
            Debug.LogError("Remote event code " + code + " is not registered");
    }

    public static implicit operator RemoteEventName(string name)
    {
        return new RemoteEventName(name);
    }

    public const int MaxNames = 256;

    // A 257th name would share its travelling byte with the first one, so
    // the other device would take it for that event: it is refused instead.
    public static void Register(string name)
    {
        if (codes.ContainsKey(name))
            return;
        if (nextCode >= MaxNames)
        {
            Debug.LogError("Remote event \"" + name + "\" refused: " + MaxNames + " names are registered already");
            return;
        }
        codes[name] = nextCode;
        names[nextCode] = name;
        ++nextCode;
    }

    public static void Clear()
    {
        codes.Clear();
        names.Clear();
        nextCode = 0;
    }

    // Plain lookups: an unregistered code or name fails with
    // KeyNotFoundException. A receiver asks IsRegistered first.
    public static RemoteEventName FromCode(byte code)
    {
        return new RemoteEventName(code, names[code]);
    }

    public static bool IsRegistered(byte code)
    {
        return names.ContainsKey(code);
    }

    public byte Code
    {
        get { return (byte)codes[name]; }
    }

    public string Name
    {
        get { return name; }
    }

    public override string ToString()
    {
        return name;
    }

    RemoteEventName(int code, string registered)
    {
        name = registered;
    }
}
