using OrvexEngine;

// One row of a leaderboard.
public sealed class LeaderboardItem
{
    public string displayName;
    public string userId;
    public Texture avatar;
    public bool isFacebookUser;
    public double score;
    // 1-based.
    public int rank;
    public bool isMe;
}
