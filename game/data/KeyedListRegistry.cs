using System;
using System.Collections.Generic;
using Newtonsoft.Json.Linq;

// Numbered lists of floats kept in the "keyed_lists" document (an array of
// arrays of numbers), and the parse of ability kind names.
public sealed class KeyedListRegistry
{
    public const string DocumentKey = "keyed_lists";
    public const string RivalConfigKey = "rival_configs";

    static KeyedListRegistry instance;

    readonly List<List<float>> lists = new List<List<float>>();
    readonly List<RivalConfig> rivalConfigs = new List<RivalConfig>();

    public static KeyedListRegistry Instance
    {
        get
        {
            if (instance == null)
            {
                instance = new KeyedListRegistry();
                instance.Load();
            }
            return instance;
        }
    }

    // Forget the loaded lists; the next use reads the document again.
    public static void Reset()
    {
        instance = null;
    }

    // The start-up step that reads the document again once the stored texts
    // are in.
    public static readonly DataTableStartup Startup = new DataTableStartup("KeyedListRegistry", LoadLists);

    public static void LoadLists()
    {
        instance = new KeyedListRegistry();
        instance.Load();
    }

    // The list of an index; an empty list when there is none.
    public List<float> GetList(int index)
    {
        return index >= 0 && index < lists.Count ? lists[index] : new List<float>();
    }

    // The record with the greatest threshold not above the count (the first
    // of equal ones); a default record when none qualifies.
    public RivalConfig GetRivalConfig(int friendCount)
    {
        RivalConfig best = null;
        foreach (RivalConfig config in rivalConfigs)
            if (config.threshold <= friendCount && (best == null || config.threshold > best.threshold))
                best = config;
        return best ?? new RivalConfig();
    }

    // The slot of an ability kind name: 0, 1 or 2; none or unknown is 0.
    public static int ParseKind(string name)
    {
        if (string.IsNullOrEmpty(name))
            return 0;
        foreach (ClassAbility.AbilityTypes type in Enum.GetValues(typeof(ClassAbility.AbilityTypes)))
            if (string.Equals(type.ToString(), name.Trim(), StringComparison.OrdinalIgnoreCase))
                return (int)type;
        return 0;
    }

    void Load()
    {
        var configs = DataDocument.Read(RivalConfigKey) as JArray;
        if (configs != null)
            foreach (JToken element in configs)
            {
                var body = element as JObject;
                if (body != null)
                    rivalConfigs.Add(new RivalConfig
                    {
                        threshold = DataDocument.ToInt(body["threshold"]),
                        baseRate = DataDocument.ToFloat(body["base_rate"]),
                        rivalChance = DataDocument.ToFloat(body["chance"]),
                    });
            }
        var document = DataDocument.Read(DocumentKey) as JArray;
        if (document == null)
            return;
        foreach (JToken element in document)
        {
            var list = new List<float>();
            var numbers = element as JArray;
            if (numbers != null)
                foreach (JToken number in numbers)
                    list.Add(DataDocument.ToFloat(number));
            lists.Add(list);
        }
    }
}
