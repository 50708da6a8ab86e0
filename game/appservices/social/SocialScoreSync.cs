using System.Collections;
using OrvexEngine;

// Keeps the saved best score and the two networks' scores in step: with both
// networks in, the saved best goes to both unless both hold more, when the
// higher network score goes to the other network; with one network in, the
// higher of its score and the saved best wins on both sides.
public static class SocialScoreSync
{
    // What to send where; -1 sends nothing.
    public struct Outcome
    {
        public int toFacebook;
        public int toGameCenter;
        public int newBest;

        public Outcome(int toFacebook, int toGameCenter, int newBest)
        {
            this.toFacebook = toFacebook;
            this.toGameCenter = toGameCenter;
            this.newBest = newBest;
        }
    }

    public static readonly Outcome Nothing = new Outcome(-1, -1, -1);
    // Game seconds the sync waits for both networks' scores.
    public const float ScoreWaitSeconds = 5.0f;

    public static Outcome Decide(bool facebook, bool gameCenter, int best, int facebookScore, int gameCenterScore)
    {
        if (facebook && gameCenter)
        {
            if (best >= facebookScore || best >= gameCenterScore)
                return new Outcome(best, best, -1);
            if (facebookScore < gameCenterScore)
                return new Outcome(gameCenterScore, -1, -1);
            if (gameCenterScore < facebookScore)
                return new Outcome(-1, facebookScore, -1);
            return Nothing;
        }
        if (facebook)
            return OneNetwork(best, facebookScore, true);
        if (gameCenter)
            return OneNetwork(best, gameCenterScore, false);
        return Nothing;
    }

    static Outcome OneNetwork(int best, int score, bool facebook)
    {
        if (score > best)
            return new Outcome(-1, -1, score);
        if (best > score)
            return facebook ? new Outcome(best, -1, -1) : new Outcome(-1, best, -1);
        return Nothing;
    }

    // Waits for the local entries' scores it needs, then applies the outcome.
    public static IEnumerator Run(string leaderboard)
    {
        bool facebook = FacebookFlow.Exists && FacebookFlow.Instance.IsLoggedIn;
        bool gameCenter = GameCenterManager.Exists && GameCenterManager.Instance.IsAuthenticated;
        if (facebook && gameCenter)
        {
            // A player without a score on a network never gets one from
            // it: after a while the scores are left as they are, so that
            // what follows the sync (the friends' links) still happens.
            float waited = 0f;
            while (!HasScore(FacebookFlow.Instance.LocalPlayer) || !HasScore(GameCenterManager.Instance.LocalPlayer))
            {
                if (waited >= ScoreWaitSeconds)
                {
                    Debug.Log("Social scores: a network has no score for the player; nothing is synced");
                    yield break;
                }
                yield return null;
                waited += Time.deltaTime;
            }
        }
        SocialPlayer facebookEntry = facebook ? FacebookFlow.Instance.LocalPlayer : null;
        SocialPlayer gameCenterEntry = gameCenter ? GameCenterManager.Instance.LocalPlayer : null;
        // A single network is compared only once its local entry exists.
        if ((facebook && facebookEntry == null) || (gameCenter && gameCenterEntry == null))
            yield break;
        int best = SavedHighScore.Get();
        int facebookScore = facebookEntry != null ? facebookEntry.Score : 0;
        int gameCenterScore = gameCenterEntry != null ? gameCenterEntry.Score : 0;
        Debug.Log("Social scores: saved " + best + ", Facebook " + facebookScore + ", Game Center " + gameCenterScore);
        Outcome outcome = Decide(facebook, gameCenter, best, facebookScore, gameCenterScore);
        if (outcome.newBest >= 0)
        {
            Debug.Log("Social scores: the saved best becomes " + outcome.newBest);
            SavedHighScore.Set(outcome.newBest);
        }
        if (outcome.toFacebook >= 0)
            FacebookFlow.Instance.PostScore(outcome.toFacebook);
        if (outcome.toGameCenter >= 0)
            GameCenterManager.Instance.ReportScore(leaderboard, outcome.toGameCenter);
    }

    static bool HasScore(SocialPlayer entry)
    {
        return entry != null && entry.HasScore;
    }
}
