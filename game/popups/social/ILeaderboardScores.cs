using System;
using System.Collections.Generic;

// The backend's score service as the leaderboard popup asks it.
public interface ILeaderboardScores
{
    void RequestTop(string board, string playerId, int count, Action<List<ScoreEntry>> success, Action failure);
    void RequestAround(string board, string playerId, int count, Action<List<ScoreEntry>> success, Action failure);
    void RequestGroup(string board, string playerId, IList<string> userIds, int count,
                      Action<List<ScoreEntry>> success, Action failure);
}
