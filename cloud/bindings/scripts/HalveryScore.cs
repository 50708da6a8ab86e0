using System.Collections.Generic;

// One score as the game submits it: points on a level, with optional text
// properties.
public class HalveryScore
{
    public string levelId;
    public string accountId;
    public Dictionary<string, string> properties;
    public long points;

    public HalveryScore()
    {
        properties = new Dictionary<string, string>();
    }

    public HalveryScore(string levelId) : this()
    {
        this.levelId = levelId;
    }

    // The score text the native side reads: properties only when there are any.
    public string ToJson()
    {
        var members = new Dictionary<string, object>();
        members["_levelId"] = levelId;
        members["_points"] = points;
        if (properties != null && properties.Count > 0)
            members["_properties"] = properties;
        return HalveryJson.Serialize(members);
    }
}

