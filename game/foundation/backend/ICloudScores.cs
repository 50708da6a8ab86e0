using System;
using System.Collections.Generic;

// The cloud's leaderboard as the backend client asks it; every call answers
// once, later, on the main thread.
public interface ICloudScores
{
    void Submit(string board, string level, long points, Action done, Action<CloudScoreError> failed);
    void FetchOwn(string board, string level, Action<CloudScoreEntry> found, Action<CloudScoreError> failed);
    void QueryTop(string board, string level, int count, Action<List<CloudScoreEntry>> found,
                  Action<CloudScoreError> failed);
    void FromOffset(string board, string level, int offset, int count, Action<List<CloudScoreEntry>> found,
                    Action<CloudScoreError> failed);
    // No accounts: the player's friends.
    void FetchAccounts(string board, string level, List<string> accounts, Action<List<CloudScoreEntry>> found,
                       Action<CloudScoreError> failed);
}
