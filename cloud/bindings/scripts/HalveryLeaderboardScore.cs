// One entry of a leaderboard: a score and its rank.
public class HalveryLeaderboardScore
{
    public HalveryScore score;
    public int rank;

    public HalveryLeaderboardScore()
    {
        score = new HalveryScore();
    }
}
