using System.Collections;
using OrvexEngine;

namespace Sample
{
    // Beside the game's row of the leaderboard ("Popups/ScoreRow"): each row
    // says once what it shows, for the tests.
    public sealed class SampleScoreRowLog : MonoBehaviour
    {
        public void Start()
        {
            ScoreRow row = GetComponent<ScoreRow>();
            Debug.Log(SampleBoot.Prefix + " leaderboard row " + row.rankLabel.Text + " " + row.scoreLabel.Text +
                      (row.IsOwnRow ? " own" : " of another player"));
        }
    }
}
