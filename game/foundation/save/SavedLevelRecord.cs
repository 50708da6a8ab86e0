using System.Collections.Generic;

// The level-streaming side's saved record: named values it keeps between runs.
public sealed class SavedLevelRecord
{
    public Dictionary<string, string> values = new Dictionary<string, string>();
}
