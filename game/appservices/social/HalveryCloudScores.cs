using System;
using System.Collections.Generic;

// The cloud's leaderboard through the cloud binding: each request answers
// once in the manager's update. Entries from an offset are the top read
// that far, less the rows before the offset, so their ranks stay exact.
// Its clock is the identity service's server time.
public sealed class HalveryCloudScores : ICloudScores, ICloudClock
{
    public const string OwnNameKey = "leaderboard_you";

    // The identity's time events are the process's, so are their requests.
    static ServerTimeRequests timeRequests;

    public void RequestTime(Action<long> seconds, Action<string> failed)
    {
        if (timeRequests == null)
        {
            timeRequests = new ServerTimeRequests(HalveryIdentity.RequestServerTime);
            // The cloud's seconds are its clock's low 32 bits.
            HalveryIdentity.ServerTimeReceived += s => timeRequests.Answer((uint)s);
            HalveryIdentity.ServerTimeFailed += (code, message) => timeRequests.Fail(code + " " + message);
        }
        timeRequests.Add(seconds, failed);
    }

    // The player's row: the cloud nickname, else the text for the player.
    public static string OwnName()
    {
        string nickname = HalveryIdentity.GetNickname();
        if (!string.IsNullOrEmpty(nickname))
            return nickname;
        return LocalizationStringTable.Instance.GetString(OwnNameKey);
    }

    public void Submit(string board, string level, long points, Action done, Action<CloudScoreError> failed)
    {
        // A score names its level only; every board over the level reads it.
        var score = new HalveryScore(level) { points = points };
        HalveryLeaderboard.SubmitScore(score, () => done(), e => failed(Code(e)));
    }

    public void FetchOwn(string board, string level, Action<CloudScoreEntry> found, Action<CloudScoreError> failed)
    {
        HalveryLeaderboard.FetchScore(board, level, s => found(Entry(s, true)), e => failed(Code(e)));
    }

    public void QueryTop(string board, string level, int count, Action<List<CloudScoreEntry>> found,
                         Action<CloudScoreError> failed)
    {
        Query(board, level, count, 0, found, failed);
    }

    public void FromOffset(string board, string level, int offset, int count, Action<List<CloudScoreEntry>> found,
                           Action<CloudScoreError> failed)
    {
        Query(board, level, offset + count, offset, found, failed);
    }

    public void FetchAccounts(string board, string level, List<string> accounts, Action<List<CloudScoreEntry>> found,
                              Action<CloudScoreError> failed)
    {
        HalveryLeaderboard.FetchScores(accounts ?? new List<string>(), board, level, s => found(Entries(s, 0)),
                                       e => failed(Code(e)));
    }

    static void Query(string board, string level, int amount, int skipped, Action<List<CloudScoreEntry>> found,
                      Action<CloudScoreError> failed)
    {
        var query = new HalveryLeaderboardQueryParam { leaderboardId = board, levelId = level, amount = amount };
        HalveryLeaderboard.QueryScores(query, s => found(Entries(s, skipped)), e => failed(Code(e)));
    }

    static List<CloudScoreEntry> Entries(List<HalveryLeaderboardScore> scores, int skipped)
    {
        var entries = new List<CloudScoreEntry>();
        if (scores == null)
            return entries;
        for (int i = skipped; i < scores.Count; ++i)
            if (scores[i] != null)
                entries.Add(Entry(scores[i], false));
        return entries;
    }

    static CloudScoreEntry Entry(HalveryLeaderboardScore score, bool own)
    {
        var entry = new CloudScoreEntry { rank = score != null ? score.rank : 0, own = own };
        if (score != null && score.score != null)
        {
            entry.accountId = score.score.accountId;
            entry.points = score.score.points;
        }
        return entry;
    }

    static CloudScoreError Code(HalveryLeaderboard.Error error)
    {
        switch (error)
        {
            case HalveryLeaderboard.Error.NotFound: return CloudScoreError.NotFound;
            case HalveryLeaderboard.Error.InvalidRequest: return CloudScoreError.Invalid;
            case HalveryLeaderboard.Error.NoStatus: return CloudScoreError.Unavailable;
            default: return CloudScoreError.Failed;
        }
    }
}
