// The player's rank on one leaderboard.
public sealed class RankingItem
{
    public string leaderboardName;
    public int rank;
}
