using System.Collections.Generic;
using Newtonsoft.Json.Linq;
using OrvexEngine;

// A group of up to three item ids under one id, with an icon suffix and a
// colour, kept in one static registry. The track-piece services know the
// same record as the table's object with the fields name (id), variants
// (itemIds), color (tint), textA (secondText) and textB (iconSuffix).
// The "item_groups" document is a list of objects: "id", "text", "icon",
// "item1" to "item3" and "tint" (hexadecimal 0xRRGGBBAA).
public class TrackObject
{
    public const string DocumentKey = "item_groups";
    static readonly Dictionary<string, TrackObject> registry;

    public string id;
    public string secondText;
    public string iconSuffix;
    public Object reference;
    public List<string> itemIds;
    public Color tint;

    static TrackObject()
    {
        registry = new Dictionary<string, TrackObject>();
    }

    public TrackObject()
    {
        itemIds = new List<string>();
    }

    // A second registration under one id replaces the first.
    public static void Register(string id, TrackObject record)
    {
        registry[id] = record;
    }

    // Registers each element of the document's list that has an id; an
    // element that is no object is logged and skipped.
    public static void Load()
    {
        LoadFrom(DataDocument.Read(DocumentKey));
    }

    public static void LoadFrom(JToken document)
    {
        var list = document as JArray;
        if (list == null)
            return;
        foreach (JToken element in list)
        {
            var body = element as JObject;
            if (body == null)
            {
                Debug.LogError("Item groups: an element is not an object; it is skipped");
                continue;
            }
            var record = new TrackObject();
            record.id = DataDocument.ToText(body["id"]);
            record.secondText = DataDocument.ToText(body["text"]);
            record.iconSuffix = DataDocument.ToText(body["icon"]);
            foreach (string key in new[] { "item1", "item2", "item3" })
            {
                string item = DataDocument.ToText(body[key]);
                if (!string.IsNullOrEmpty(item))
                    record.itemIds.Add(item);
            }
            record.tint = ParseTint(DataDocument.ToText(body["tint"]));
            if (!string.IsNullOrEmpty(record.id))
                Register(record.id, record);
        }
    }

    // A text that is no hexadecimal number gives white.
    public static Color ParseTint(string hex)
    {
        uint value;
        if (hex != null && hex.StartsWith("0x", System.StringComparison.OrdinalIgnoreCase))
            hex = hex.Substring(2);
        if (hex == null || !uint.TryParse(hex, System.Globalization.NumberStyles.HexNumber, System.Globalization.CultureInfo.InvariantCulture, out value))
            return Color.white;
        return ValueHelpers.ColorFromRgba(value);
    }

    public static void Clear()
    {
        registry.Clear();
    }

    public static TrackObject Get(string id)
    {
        TrackObject record;
        return id != null && registry.TryGetValue(id, out record) ? record : null;
    }

    public static List<TrackObject> GetAll()
    {
        return new List<TrackObject>(registry.Values);
    }

    public static TrackObject FindRegistered(string itemId)
    {
        foreach (TrackObject record in registry.Values)
        {
            if (record.ContainsItem(itemId))
                return record;
        }
        return null;
    }

    public bool ContainsItem(string itemId)
    {
        foreach (string own in itemIds)
        {
            if (string.Equals(own, itemId, System.StringComparison.Ordinal))
                return true;
        }
        return false;
    }

    // An index outside the group is logged and counts as not owned.
    public bool IsItemOwned(int index)
    {
        if (index < 0 || index >= itemIds.Count)
        {
            Debug.LogError("Item group index outside its items");
            return false;
        }
        return SaveManager.Data.HasDefaultVariant(0, itemIds[index]);
    }

    public bool AreAllItemsOwned()
    {
        for (int i = 0; i < itemIds.Count; ++i)
        {
            if (!IsItemOwned(i))
                return false;
        }
        return true;
    }
}
