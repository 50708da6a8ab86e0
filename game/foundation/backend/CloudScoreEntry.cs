// One entry of a cloud leaderboard; own marks the player's own entry as the
// service answered it.
public sealed class CloudScoreEntry
{
    public string accountId;
    public long points;
    public int rank;
    public bool own;
}
