using System;
using System.Collections.Generic;
using System.Globalization;
using Newtonsoft.Json;
using Newtonsoft.Json.Linq;
using OrvexEngine;

// The backend's timed events: windows with start and end, value ranges per
// window and the reward name of each range. Also known as TilesetCatalog.
public sealed class TimedEventCatalog
{
    public const string PairSection = "pairs";
    public const string RangeSection = "ranges";
    public const string WindowSection = "windows";
    public const string ItemListKey = "items";
    public const string MinimumKey = "min";
    public const string MaximumKey = "max";
    public const string StartKey = "start";
    public const string EndKey = "end";
    public const string DetailKey = "detail";
    public const string RangeTableKey = "rangeTable";
    public const string DateFormat = MissionSet.DateFormat;
    public const string DefaultRangeName = "none";
    public const string DefaultAssetName = "default";

    static TimedEventCatalog instance;

    public Dictionary<string, PairTable> pairTables;
    public Dictionary<string, EventWindow> windows;
    public List<string> windowOrder = new List<string>();
    public Dictionary<string, RangeTable> rangeTables;
    public Queue<Action<EventWindow[]>> pendingSuccess = new Queue<Action<EventWindow[]>>();
    public Queue<Action> pendingFailure = new Queue<Action>();

    public static TimedEventCatalog Instance
    {
        get
        {
            if (instance == null)
                instance = new TimedEventCatalog();
            return instance;
        }
    }

    // A text that is no JSON object leaves the catalogue as it was, so the
    // cached copy stays usable.
    public bool ParseDocument(string text)
    {
        JObject root;
        try
        {
            var reader = new JsonTextReader(new System.IO.StringReader(text ?? string.Empty)) { DateParseHandling = DateParseHandling.None };
            root = reader.Read() ? ReadToken(reader) as JObject : null;
        }
        catch (JsonException e)
        {
            Debug.LogError("Timed events: the document does not parse: " + e.Message);
            return false;
        }
        if (root == null)
        {
            Debug.LogError("Timed events: the document is no object");
            return false;
        }
        ReadPairs(root[PairSection] as JObject);
        ReadRanges(root[RangeSection] as JObject);
        return ReadWindows(root[WindowSection] as JObject);
    }

    // Like the library's reader, but a repeated member keeps its first value
    // (and is reported) instead of replacing it.
    static JToken ReadToken(JsonReader reader)
    {
        switch (reader.TokenType)
        {
            case JsonToken.StartObject:
                var o = new JObject();
                while (reader.Read() && reader.TokenType != JsonToken.EndObject)
                {
                    var name = (string)reader.Value;
                    if (!reader.Read())
                        throw new JsonReaderException("the document ends inside an object");
                    JToken value = ReadToken(reader);
                    if (o.Property(name) != null)
                        Debug.LogError("Timed events: " + name + " appears twice; the first is kept");
                    else
                        o.Add(name, value);
                }
                if (reader.TokenType != JsonToken.EndObject)
                    throw new JsonReaderException("the document ends inside an object");
                return o;
            case JsonToken.StartArray:
                var a = new JArray();
                while (reader.Read() && reader.TokenType != JsonToken.EndArray)
                    a.Add(ReadToken(reader));
                if (reader.TokenType != JsonToken.EndArray)
                    throw new JsonReaderException("the document ends inside a list");
                return a;
            default:
                return new JValue(reader.Value);
        }
    }

    void ReadPairs(JObject section)
    {
        pairTables = new Dictionary<string, PairTable>();
        if (section == null)
            return;
        foreach (JProperty member in section.Properties())
        {
            var table = new PairTable { Key = member.Name };
            var items = member.Value is JObject ? member.Value[ItemListKey] as JArray : null;
            if (items != null)
            {
                foreach (JToken item in items)
                {
                    CatalogPair pair = ReadPair(item as JObject);
                    if (pair != null && !table.Pairs.ContainsKey(pair.Key))
                        table.Pairs.Add(pair.Key, pair);
                }
            }
            pairTables[member.Name] = table;
        }
    }

    static CatalogPair ReadPair(JObject item)
    {
        if (item == null || item.Count == 0)
            return null;
        if (item.Count > 1)
            Debug.LogError("Timed events: an item holds " + item.Count + " members; the last is used");
        JProperty last = (JProperty)item.Last;
        return new CatalogPair { Key = last.Name, Value = Text(last.Value) };
    }

    void ReadRanges(JObject section)
    {
        rangeTables = new Dictionary<string, RangeTable>();
        if (section == null)
            return;
        foreach (JProperty member in section.Properties())
        {
            if (rangeTables.ContainsKey(member.Name))
                continue;
            JArray minimums = member.Value[MinimumKey] as JArray;
            JArray maximums = member.Value[MaximumKey] as JArray;
            int n = minimums != null ? minimums.Count : 0;
            var table = new RangeTable { Key = member.Name, Ranges = new ValueRange[n] };
            for (int i = 0; i < n; ++i)
            {
                var low = minimums[i] as JObject;
                if (low == null || low.Count == 0)
                    continue;
                string name = ((JProperty)low.Last).Name;
                JObject high = maximums != null && i < maximums.Count ? maximums[i] as JObject : null;
                var range = new ValueRange
                {
                    Name = name,
                    Min = ParseNumber(Text(low[name])),
                    Max = ParseNumber(high != null ? Text(high[name]) : null),
                };
                int slot = ParseNumber(name) - 1;
                if (slot < 0 || slot >= n)
                {
                    Debug.LogError("Timed events: range " + name + " of " + member.Name + " has no place");
                    continue;
                }
                table.Ranges[slot] = range;
            }
            rangeTables[member.Name] = table;
        }
    }

    bool ReadWindows(JObject section)
    {
        windows = new Dictionary<string, EventWindow>();
        windowOrder = new List<string>();
        if (section == null)
            return true;
        foreach (JProperty member in section.Properties())
        {
            JToken node = member.Value;
            DateTime start, end;
            if (!ParseDate(Text(node[StartKey]), out start) || !ParseDate(Text(node[EndKey]), out end))
            {
                Debug.LogError("Timed events: window " + member.Name + " has a date that does not parse");
                return false;
            }
            var window = new EventWindow
            {
                Id = member.Name,
                Start = start,
                End = end,
                Detail = Text(node[DetailKey]),
                RangeTableKey = Text(node[RangeTableKey]),
            };
            windows.Add(member.Name, window);
            windowOrder.Add(member.Name);
        }
        return true;
    }

    static bool ParseDate(string text, out DateTime date)
    {
        return DateTime.TryParseExact(text, DateFormat, CultureInfo.InvariantCulture,
                                      DateTimeStyles.AssumeUniversal | DateTimeStyles.AdjustToUniversal, out date);
    }

    static string Text(JToken node)
    {
        if (node == null || node.Type == JTokenType.Null)
            return string.Empty;
        return node.Type == JTokenType.String ? (string)node : node.ToString(Formatting.None);
    }

    public EventWindow GetWindow(string id)
    {
        EventWindow window;
        if (id != null && windows != null && windows.TryGetValue(id, out window))
            return window;
        Debug.LogError("Timed events: no window " + id);
        return null;
    }

    public EventWindow[] GetAllWindows()
    {
        var all = new List<EventWindow>();
        if (windows != null)
            foreach (string id in windowOrder)
                all.Add(windows[id]);
        return all.ToArray();
    }

    public ValueRange[] GetRangeTable(string windowId)
    {
        EventWindow window = GetWindow(windowId);
        RangeTable table;
        if (window == null || rangeTables == null || window.RangeTableKey == null || !rangeTables.TryGetValue(window.RangeTableKey, out table))
            return null;
        return table.Ranges;
    }

    public PairTable GetPairTable(string windowId)
    {
        PairTable table;
        return windowId != null && pairTables != null && pairTables.TryGetValue(windowId, out table) ? table : null;
    }

    public static int ParseNumber(string text)
    {
        double value;
        if (!double.TryParse(text, NumberStyles.Float, CultureInfo.InvariantCulture, out value) || double.IsNaN(value) || double.IsInfinity(value))
            return 0;
        value = Math.Truncate(value);
        if (value > int.MaxValue)
            return int.MaxValue;
        if (value < int.MinValue)
            return int.MinValue;
        return (int)value;
    }

    public void RequestActiveWindows(Action<EventWindow[]> onSuccess, Action onFailure)
    {
        pendingSuccess.Enqueue(onSuccess);
        pendingFailure.Enqueue(onFailure);
        BackendTimedEvents.Current.RequestServerTime(OnServerTime, OnServerTimeFailed);
    }

    // One answer serves every request queued before it.
    public void OnServerTime(DateTime now)
    {
        int n = pendingSuccess.Count;
        var active = new List<EventWindow>();
        foreach (EventWindow window in GetAllWindows())
            if (window.IsActiveAt(now))
                active.Add(window);
        EventWindow[] answer = active.ToArray();
        for (int i = 0; i < n; ++i)
        {
            Action<EventWindow[]> callback = pendingSuccess.Dequeue();
            if (callback != null)
                callback(answer);
        }
    }

    public void OnServerTimeFailed()
    {
        int n = pendingFailure.Count;
        for (int i = 0; i < n; ++i)
        {
            Action callback = pendingFailure.Dequeue();
            if (callback != null)
                callback();
        }
    }

    public static string FindRangeName(int value, string windowId)
    {
        string result = DefaultRangeName;
        if (Instance.GetWindow(windowId) == null)
        {
            Debug.LogError("Timed events: no range name without window " + windowId);
            return result;
        }
        ValueRange[] ranges = Instance.GetRangeTable(windowId);
        if (ranges != null)
            foreach (ValueRange range in ranges)
                if (range != null && range.Min <= value && value <= range.Max)
                    result = range.Name;
        return result;
    }

    public static string[] GetAssetNames(int value, string windowId)
    {
        string name = FindRangeName(value, windowId);
        PairTable table = Instance.GetPairTable(windowId);
        CatalogPair pair;
        if (table != null && table.Pairs.TryGetValue(name, out pair))
            return new[] { pair.Value };
        Debug.LogError("Timed events: no reward for " + name + " in " + windowId);
        return new[] { DefaultAssetName };
    }

    // Tests start from an empty catalogue.
    public static void Reset()
    {
        instance = null;
    }
}
