using System.Collections;
using Newtonsoft.Json.Linq;
using OrvexEngine;

// Start-up data source that registers the track object definitions of the
// downloaded configuration in the TrackObject registry, by name.
public sealed class TrackObjectTable : ILoadable
{
    public const string DocumentKey = "track_objects";
    public const string ArrayKey = "objects";
    public const string NameKey = "name";
    public const string TextAKey = "text";
    public const string TextBKey = "icon";
    public const string ColorKey = "color";
    public static readonly string[] VariantKeys = { "variant1", "variant2", "variant3" };

    static TrackObjectTable instance;

    LoadResponse status;

    public static TrackObjectTable GetInstance()
    {
        if (instance == null)
            instance = new TrackObjectTable();
        return instance;
    }

    public IEnumerator LoadRoutine()
    {
        return CreateLoadRoutine();
    }

    public IEnumerator CreateLoadRoutine()
    {
        if (!GameUtility.Instance.GetLoadResponse().done)
        {
            // Left not done, so the loader sees this source as not loaded.
            Debug.LogError("TrackObjectTable: the stored texts are not loaded yet");
            yield break;
        }
        LoadFromStoredText();
        SetLoadResponse(true, true, string.Empty);
    }

    public LoadResponse GetLoadResponse()
    {
        return status;
    }

    public void SetLoadResponse(bool done, bool succeeded, string message)
    {
        status = new LoadResponse(done, succeeded, message);
    }

    // A missing text registers nothing; a malformed one also logs one error.
    public void LoadFromStoredText()
    {
        JObject root = DataDocument.ReadObject(DocumentKey);
        if (root == null)
            return;
        var array = root[ArrayKey] as JArray;
        if (array == null)
        {
            Debug.LogError("TrackObjectTable: \"" + ArrayKey + "\" is not a list");
            return;
        }
        ParseEntries(array);
    }

    public void ParseEntries(JArray array)
    {
        foreach (JToken token in array)
        {
            var entry = token as JObject;
            if (entry == null)
            {
                Debug.LogError("TrackObjectTable: an entry is not an object; it is skipped");
                continue;
            }
            var record = new TrackObject();
            record.id = NonEmpty(entry[NameKey]);
            foreach (string key in VariantKeys)
            {
                string variant = NonEmpty(entry[key]);
                if (variant != null)
                    record.itemIds.Add(variant);
            }
            record.tint = TrackObject.ParseTint(DataDocument.ToText(entry[ColorKey]));
            record.secondText = NonEmpty(entry[TextAKey]);
            record.iconSuffix = NonEmpty(entry[TextBKey]);
            if (record.id != null)
                TrackObject.Register(record.id, record);
        }
    }

    static string NonEmpty(JToken token)
    {
        string text = DataDocument.ToText(token);
        return string.IsNullOrEmpty(text) ? null : text;
    }
}
