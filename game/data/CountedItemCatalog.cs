using System.Collections.Generic;
using Newtonsoft.Json.Linq;

// The counted items, read from the "counted_items" document:
//   { "<id>": { "title": "...", "level": "...", "track": "...", "music": "..." } }
public sealed class CountedItemCatalog
{
    public const string DocumentKey = "counted_items";

    static CountedItemCatalog instance;

    readonly Dictionary<string, CountedItem> items = new Dictionary<string, CountedItem>();

    public static CountedItemCatalog Instance
    {
        get
        {
            if (instance == null)
            {
                instance = new CountedItemCatalog();
                instance.Load();
            }
            return instance;
        }
    }

    public static void Reset()
    {
        instance = null;
    }

    // The start-up step that reads the document again once the stored texts
    // are in.
    public static readonly DataTableStartup Startup = new DataTableStartup("CountedItemCatalog", LoadItems);

    public static void LoadItems()
    {
        instance = new CountedItemCatalog();
        instance.Load();
        FoundationServices.ItemCatalog = Names;
    }

    static readonly CountedItemNames Names = new CountedItemNames();

    // The item of an id, or none.
    public static CountedItem TryGetItem(string id)
    {
        CountedItem item;
        return id != null && Instance.items.TryGetValue(id, out item) ? item : null;
    }

    void Load()
    {
        JObject document = DataDocument.ReadObject(DocumentKey);
        if (document == null)
            return;
        foreach (KeyValuePair<string, JObject> member in DataDocument.ObjectMembers(document, "CountedItemCatalog", "item"))
        {
            JObject body = member.Value;
            items[member.Key] = new CountedItem
            {
                id = member.Key,
                titleKey = DataDocument.ToText(body["title"]),
                imageKey = DataDocument.ToText(body["image"]),
                levelName = DataDocument.ToText(body["level"]),
                trackItem = DataDocument.ToText(body["track"]),
                musicName = DataDocument.ToText(body["music"]),
                bonus = body["bonus"] != null && body["bonus"].Type == JTokenType.Boolean && (bool)body["bonus"],
            };
        }
    }
}
