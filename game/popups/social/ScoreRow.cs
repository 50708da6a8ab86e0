using OrvexEngine;

// One row of the leaderboard popup. Names are player input: they are shown
// as plain text, never looked up as text keys; a missing value is empty.
public class ScoreRow : BaseBehaviour
{
    public TextLabel rankLabel;
    public TextLabel scoreLabel;
    public TextLabel nameLabel;
    public GameObject ownRowMarker;
    public string userId;
    public int extra;
    // The player's own id; the row is the player's when its user id matches.
    public string ownId;

    public void SetRank(int rank)
    {
        Show(rankLabel, rank > 0 ? rank.ToString(PlayerNumbers.Culture) : string.Empty);
    }

    public void SetScore(double score)
    {
        bool shown = !double.IsNaN(score) && !double.IsInfinity(score);
        Show(scoreLabel, shown ? PlayerNumbers.Whole(score) : string.Empty);
    }

    public void SetUserName(string name)
    {
        Show(nameLabel, name ?? string.Empty);
    }

    public void SetUserId(string id)
    {
        userId = id;
        if (ownRowMarker != null)
            ownRowMarker.SetActive(IsOwnRow);
    }

    public void SetExtra(int value)
    {
        extra = value;
    }

    public bool IsOwnRow
    {
        get { return !string.IsNullOrEmpty(userId) && userId == ownId; }
    }

    static void Show(TextLabel label, string text)
    {
        if (label != null)
            label.Text = text;
    }
}
