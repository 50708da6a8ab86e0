using System;
using System.Collections.Generic;
using OrvexEngine;

// The leaderboard requests over the game's backend adapter; without an
// adapter every request fails at once.
public sealed class LeaderboardScores : ILeaderboardScores
{
    // Tests put a stand-in here.
    public static ILeaderboardScores Current = new LeaderboardScores();

    static bool Ready(Action failure)
    {
        if (BackendAdapter.Instance != null)
            return true;
        Debug.LogError("Leaderboard: no backend adapter");
        if (failure != null)
            failure();
        return false;
    }

    public void RequestTop(string board, string playerId, int count, Action<List<ScoreEntry>> success, Action failure)
    {
        if (Ready(failure))
            BackendAdapter.Instance.RequestTopScores(board, playerId, count, Deliver(success), failure);
    }

    public void RequestAround(string board, string playerId, int count, Action<List<ScoreEntry>> success, Action failure)
    {
        if (Ready(failure))
            BackendAdapter.Instance.RequestScoresAroundUser(board, playerId, count, Deliver(success), failure);
    }

    public void RequestGroup(string board, string playerId, IList<string> userIds, int count,
                             Action<List<ScoreEntry>> success, Action failure)
    {
        if (Ready(failure))
            BackendAdapter.Instance.RequestGroupScores(board, playerId, userIds, Deliver(success), failure);
    }

    static Action<List<LeaderboardItem>> Deliver(Action<List<ScoreEntry>> success)
    {
        return items =>
        {
            var entries = new List<ScoreEntry>();
            if (items != null)
                foreach (LeaderboardItem item in items)
                    if (item != null)
                        entries.Add(new ScoreEntry
                        {
                            rank = item.rank, score = item.score, userName = item.displayName,
                            userId = item.userId, extra = item.isFacebookUser ? 1 : 0,
                        });
            if (success != null)
                success(entries);
        };
    }
}
