// An invented leaderboard player of the backend test panel.
public class FakePlayer
{
    public string id;
    public string name;
    public bool isFacebookUser;
    public double score;
}
