using System.Collections.Generic;

// The saved progress of one mission: the values its statistics reached.
public sealed class SavedMissionRecord
{
    public string Id;
    public Dictionary<string, double> Values = new Dictionary<string, double>();
    public bool Collected;
    public bool Skipped;
    public bool Marked;

    public SavedMissionRecord()
    {
    }

    public SavedMissionRecord(string id)
    {
        Id = id;
    }

    public SavedMissionRecord(SavedMissionRecord other)
    {
        Id = other.Id;
        Collected = other.Collected;
        Skipped = other.Skipped;
        Marked = other.Marked;
        Values = new Dictionary<string, double>(other.Values);
    }

    public double GetValue(string key)
    {
        double value;
        return key != null && Values.TryGetValue(key, out value) ? value : 0.0;
    }
}
