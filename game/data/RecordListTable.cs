using System.Collections.Generic;
using Newtonsoft.Json.Linq;
using OrvexEngine;

// A start-up table of plain records, read from the "record_list" document:
//   { "records": [ { ... }, ... ] }
// Each record is kept as the JSON object it was read as; entries that are not
// objects are skipped with one error. The table counts as loaded even when the
// document is missing, so start-up goes on.
public sealed class RecordListTable : StartupTable<RecordListTable>
{
    public const string DocumentKey = "record_list";
    public const string RecordsMember = "records";

    // Read at start-up in the asset table's step (NamedAssetTable.Startup).
    public readonly List<JObject> records = new List<JObject>();

    public override void LoadNow()
    {
        if (!StoredDataReady("RecordListTable", "record list"))
            return;
        records.Clear();
        if (string.IsNullOrEmpty(GameUtility.GetPrefString(DocumentKey)))
            Debug.LogError("RecordListTable: no \"" + DocumentKey + "\" document");
        else
            ParseRecords(DataDocument.ReadObject(DocumentKey));
        SetStatus(true, true, string.Empty);
    }

    // The texts one member holds across the records, in record order; records
    // without it, or with something else there, give none.
    public List<string> TextsOf(string member)
    {
        var texts = new List<string>();
        foreach (JObject record in records)
        {
            JToken value = record[member];
            if (value != null && value.Type == JTokenType.String)
                texts.Add((string)value);
        }
        return texts;
    }

    public void ParseRecords(JObject root)
    {
        JToken list = root != null ? root[RecordsMember] : null;
        if (list == null)
            return;
        var array = list as JArray;
        if (array == null)
        {
            Debug.LogError("RecordListTable: \"" + RecordsMember + "\" is not a list");
            return;
        }
        int skipped = 0;
        foreach (JToken item in array)
        {
            var record = item as JObject;
            if (record != null)
                records.Add(record);
            else
                ++skipped;
        }
        if (skipped > 0)
            Debug.LogError("RecordListTable: " + skipped + " records are not objects");
    }
}
