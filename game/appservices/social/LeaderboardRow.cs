using OrvexEngine;

// One row of the leaderboard screen, as the social services build it.
public struct LeaderboardRow
{
    public bool isLocalPlayer;
    public string label;
    public string name;
    public int score;
    public Texture2D picture;
    public string id;

    public LeaderboardRow(bool isLocalPlayer, string label, string name, int score, Texture2D picture, string id)
    {
        this.isLocalPlayer = isLocalPlayer;
        this.label = label;
        this.name = name;
        this.score = score;
        this.picture = picture;
        this.id = id;
    }

    // Rows for entries sorted with lower scores first.
    public static LeaderboardRow[] FromEntries(System.Collections.Generic.List<SocialPlayer> entries, string localId)
    {
        entries.Sort(new SocialPlayerAscendingComparer());
        var rows = new LeaderboardRow[entries.Count];
        for (int i = 0; i < entries.Count; ++i)
        {
            SocialPlayer entry = entries[i];
            rows[i] = new LeaderboardRow(entry.Id == localId, null, entry.ShortName, entry.Score, entry.Picture, entry.Id);
        }
        return rows;
    }
}
