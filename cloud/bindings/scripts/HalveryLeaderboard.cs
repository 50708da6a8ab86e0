using System.Collections.Generic;
using OrvexEngine;

// The game's leaderboards: submitting scores and reading entries. Each
// request calls back either its success delegate or its error delegate,
// inside the manager's update.
public class HalveryLeaderboard : MonoBehaviour
{
    public enum Error
    {
        NotFound = 1,
        InvalidRequest = 2,
        RequestFailed = 3,
        NoStatus = 4,
    }

    public delegate void SubmitScoreCallback();
    public delegate void FetchScoreCallback(HalveryLeaderboardScore score);
    public delegate void FetchScoresCallback(List<HalveryLeaderboardScore> scores);
    public delegate void QueryScoresCallback(List<HalveryLeaderboardScore> scores);
    public delegate void MatchmakeCallback(List<HalveryLeaderboardScore> scores);
    public delegate void ErrorCallback(Error error);

    public static void SubmitScore(HalveryScore score, SubmitScoreCallback onSuccess, ErrorCallback onError)
    {
        Halvery.HalveryLeaderboardImpl.SubmitScore(score, onSuccess, onError);
    }

    public static void SubmitScores(List<HalveryScore> scores, SubmitScoreCallback onSuccess, ErrorCallback onError)
    {
        Halvery.HalveryLeaderboardImpl.SubmitScores(scores, onSuccess, onError);
    }

    public static void Matchmake(string leaderboardId, string levelId, int offset, uint amount,
                                 MatchmakeCallback onSuccess, ErrorCallback onError)
    {
        Halvery.HalveryLeaderboardImpl.Matchmake(leaderboardId, levelId, offset, amount, onSuccess, onError);
    }

    public static void FetchScore(string leaderboardId, string levelId, FetchScoreCallback onSuccess,
                                  ErrorCallback onError)
    {
        Halvery.HalveryLeaderboardImpl.FetchScore(leaderboardId, levelId, onSuccess, onError);
    }

    public static void FetchScores(List<string> accountIds, string leaderboardId, string levelId,
                                   FetchScoresCallback onSuccess, ErrorCallback onError)
    {
        Halvery.HalveryLeaderboardImpl.FetchScores(accountIds, leaderboardId, levelId, onSuccess, onError);
    }

    public static void QueryScores(HalveryLeaderboardQueryParam param, QueryScoresCallback onSuccess,
                                   ErrorCallback onError)
    {
        Halvery.HalveryLeaderboardImpl.QueryScores(param, onSuccess, onError);
    }

    void Start()
    {
        Halvery.HalveryLeaderboardImpl.Initialize();
    }

    void OnDestroy()
    {
        if (!Application.isEditor)
            Halvery.HalveryLeaderboardImpl.Destroy();
    }
}
