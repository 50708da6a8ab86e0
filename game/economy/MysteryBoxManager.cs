using System.Collections;
using System.Collections.Generic;
using Newtonsoft.Json;
using Newtonsoft.Json.Linq;
using OrvexEngine;

// The prizes of the two mystery box types, read at start-up from the stored
// "mystery_boxes" text: { "type0": [ITEM, ...], "type1": [ITEM, ...] } with
// ITEM { "id": "...", "variant": "...", "type": 0-7, "amount": n }. A draw
// picks one prize of a type at random.
public sealed class MysteryBoxManager : ILoadable, IMysteryBoxDraws
{
    public const string TextName = "mystery_boxes";
    // Set while the main menu's secondary group (where the boxes sit) is open.
    public static bool SubmenuOpen;

    static MysteryBoxManager instance;

    readonly Dictionary<int, List<MysteryBoxPrize>> table = new Dictionary<int, List<MysteryBoxPrize>>();
    LoadResponse loadResponse;

    public static MysteryBoxManager Instance
    {
        get
        {
            if (instance == null)
                instance = new MysteryBoxManager();
            return instance;
        }
    }

    public static void Reset()
    {
        instance = null;
    }

    public IEnumerator LoadRoutine()
    {
        Initialize();
        yield break;
    }

    // Succeeds also without a text: the boxes are then empty.
    void Initialize()
    {
        table.Clear();
        string text = GameUtility.GetPrefString(TextName);
        if (string.IsNullOrEmpty(text))
        {
            Debug.LogError("MysteryBoxManager: no stored mystery box text");
        }
        else
        {
            try
            {
                JObject root = JObject.Parse(text);
                table[0] = ReadItems(root["type0"] as JArray);
                table[1] = ReadItems(root["type1"] as JArray);
            }
            catch (JsonException e)
            {
                Debug.LogError("MysteryBoxManager: the mystery box text does not parse: " + e.Message);
            }
        }
        PopupServices.MysteryBoxes = this;
        SetLoadResponse(true, true, string.Empty);
    }

    public static List<MysteryBoxPrize> ReadItems(JArray entries)
    {
        var items = new List<MysteryBoxPrize>();
        if (entries == null)
            return items;
        foreach (JToken entry in entries)
        {
            var fields = entry as JObject;
            if (fields == null)
                continue;
            items.Add(new MysteryBoxPrize {
                id = DataDocument.ToText(fields["id"]),
                variantId = DataDocument.ToText(fields["variant"]),
                type = DataDocument.ToInt(fields["type"]),
                amount = DataDocument.ToInt(fields["amount"]),
            });
        }
        return items;
    }

    public IList<MysteryBoxPrize> GetItems(int boxType)
    {
        List<MysteryBoxPrize> items;
        return table.TryGetValue(boxType, out items) ? items : new List<MysteryBoxPrize>();
    }

    // Null when the type holds no prize.
    public MysteryBoxPrize Draw(int boxType)
    {
        IList<MysteryBoxPrize> items = GetItems(boxType);
        return items.Count > 0 ? items[Random.Range(0, items.Count)] : null;
    }

    public LoadResponse GetLoadResponse()
    {
        return loadResponse;
    }

    public void SetLoadResponse(bool done, bool succeeded, string message)
    {
        loadResponse = new LoadResponse(done, succeeded, message);
    }
}
