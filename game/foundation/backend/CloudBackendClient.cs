using System;
using System.Collections.Generic;
using System.Globalization;
using Newtonsoft.Json.Linq;

// The backend client over the cloud's leaderboard service, for a game that
// is signed in to the cloud: a game name is a board of the cloud read on
// one level, its users are the cloud's accounts. The player's own account
// answers under the id the adapter made current, so the popup finds its
// own row. Scores go into the cloud client's queue of unsent scores, which
// keeps them until the service took them, across runs too. The cloud keeps
// no profiles: every score carries a made profile whose name is the
// account's (the player's display name for the own one), lookups find none
// and stored profiles are dropped. The time is the cloud's server clock.
public sealed class CloudBackendClient : IBackendClient, IScoreService, IStorageService, ITimeService
{
    public const string LevelId = "race";
    public const string NoClockText = "the cloud has no time service";
    public const string NoTimeText = "the cloud's clock answered no time";
    static readonly DateTime Epoch = new DateTime(1970, 1, 1, 0, 0, 0, DateTimeKind.Utc);
    static readonly double LastSecond = (DateTime.MaxValue - Epoch).TotalSeconds;

    readonly ICloudScores cloud;
    readonly ICloudClock clock;
    readonly Func<string> playerId;
    readonly Func<string> displayName;
    string currentUser;
    string ownAccount;
    int pagingOffset;

    // playerId: the adapter's id of the player, until a request names it;
    // displayName: the player's own row's name.
    // The clock is the scores' cloud's when it keeps one.
    public CloudBackendClient(ICloudScores cloud, Func<string> playerId, Func<string> displayName)
        : this(cloud, cloud as ICloudClock, playerId, displayName)
    {
    }

    public CloudBackendClient(ICloudScores cloud, ICloudClock clock, Func<string> playerId, Func<string> displayName)
    {
        this.cloud = cloud;
        this.clock = clock;
        this.playerId = playerId;
        this.displayName = displayName;
    }

    string Player
    {
        get { return currentUser ?? (playerId != null ? playerId() : null); }
    }

    public IScoreService BuildScoreService() { return this; }
    public IStorageService BuildStorageService() { return this; }
    public ITimeService BuildTimeService() { return this; }

    public void SetCurrentUser(string userId)
    {
        currentUser = userId;
    }

    // The account the service last answered as the player's own.
    string OwnAccount
    {
        get { return ownAccount; }
    }

    // Lists mark the player's row by the own account: it is asked for first
    // when no answer told it yet (none when the player has no score there).
    void WithOwnAccount(string game, Action then)
    {
        if (!string.IsNullOrEmpty(ownAccount))
        {
            then();
            return;
        }
        cloud.FetchOwn(game, LevelId, entry =>
        {
            if (entry != null && !string.IsNullOrEmpty(entry.accountId))
                ownAccount = entry.accountId;
            then();
        }, code => then());
    }

    public void SetDatabaseName(string name) { }

    public void SetPagingOffset(int offset)
    {
        pagingOffset = Math.Max(0, offset);
    }

    public void AttachUserDocuments(string collection) { }

    // The own entry. No entry yet, and no answer at all, read as no score
    // yet: the adapter then submits, and the queued score goes when the
    // cloud is back (the service keeps the best, so a lower one is harmless).
    public void GetScoresByUser(string game, string userId, IBackendCallback<BackendGame> callback)
    {
        currentUser = userId;
        cloud.FetchOwn(game, LevelId, entry => callback.OnSuccess(Game(game, new[] { entry })), code =>
        {
            if (code == CloudScoreError.NotFound || code == CloudScoreError.Unavailable)
                callback.OnException(new Exception("the player " + BackendAdapter.NoScoreYetText));
            else
                callback.OnException(Failure(code));
        });
    }

    public void EditScoreValue(string scoreId, double value, IBackendCallback<BackendGame> callback)
    {
        Submit(scoreId, value, callback);
    }

    public void SaveUserScore(string game, string userId, double score, IBackendCallback<BackendGame> callback)
    {
        Submit(game, score, callback);
    }

    void Submit(string game, double value, IBackendCallback<BackendGame> callback)
    {
        if (double.IsNaN(value) || value < 0 || value > long.MaxValue)
        {
            callback.OnException(new Exception("a score of " + value.ToString(CultureInfo.InvariantCulture) +
                                               " cannot be submitted"));
            return;
        }
        cloud.Submit(game, LevelId, (long)Math.Floor(value), () => callback.OnSuccess(Game(game, new CloudScoreEntry[0])),
                     code => callback.OnException(Failure(code)));
    }

    // The top from the paging offset (the service's entries around an offset
    // are its matchmaking read).
    public void GetTopRankings(string game, int count, IBackendCallback<BackendGame> callback)
    {
        if (count <= 0)
        {
            callback.OnSuccess(Game(game, new CloudScoreEntry[0]));
            return;
        }
        Action<List<CloudScoreEntry>> answer = entries => callback.OnSuccess(Game(game, entries));
        Action<CloudScoreError> failed = code => callback.OnException(Failure(code));
        int offset = pagingOffset;
        WithOwnAccount(game, () =>
        {
            if (offset == 0)
                cloud.QueryTop(game, LevelId, count, answer, failed);
            else
                cloud.FromOffset(game, LevelId, offset, count, answer, failed);
        });
    }

    // The ids are the adapter's: the own one becomes the own account again;
    // an empty list asks for the player's friends.
    public void GetTopRankingsInGroup(string game, IList<string> userIds, IBackendCallback<BackendGame> callback)
    {
        WithOwnAccount(game, () => ReadGroup(game, userIds, callback));
    }

    void ReadGroup(string game, IList<string> userIds, IBackendCallback<BackendGame> callback)
    {
        var accounts = new List<string>();
        string player = Player;
        if (userIds != null)
            foreach (string id in userIds)
            {
                string account = id == player ? OwnAccount : id;
                if (!string.IsNullOrEmpty(account) && !accounts.Contains(account))
                    accounts.Add(account);
            }
        cloud.FetchAccounts(game, LevelId, accounts, entries => callback.OnSuccess(Game(game, Ranked(entries))),
                            code => callback.OnException(Failure(code)));
    }

    public void GetUserRanking(string game, string userId, IBackendCallback<BackendGame> callback)
    {
        cloud.FetchOwn(game, LevelId, entry => callback.OnSuccess(Game(game, new[] { entry })),
                       code => callback.OnException(Failure(code)));
    }

    public void FindDocumentsByKeyValue(string database, string collection, string key, string value,
                                        IBackendCallback<IList<BackendDocument>> callback)
    {
        callback.OnSuccess(new List<BackendDocument>());
    }

    public void InsertJsonDocument(string database, string collection, string json,
                                   IBackendCallback<BackendDocument> callback)
    {
        callback.OnSuccess(null);
    }

    // The server's seconds as a UTC date-time. A zero is what the cloud
    // client makes of an answer it could not read: no time, not 1970; nor
    // is a count past the last date-time.
    public void GetCurrentTime(IBackendCallback<DateTime> callback)
    {
        if (clock == null)
        {
            callback.OnException(new Exception(NoClockText));
            return;
        }
        clock.RequestTime(seconds =>
        {
            if (seconds <= 0 || seconds >= LastSecond)
                callback.OnException(new Exception(NoTimeText));
            else
                callback.OnSuccess(Epoch.AddSeconds(seconds));
        }, message => callback.OnException(new Exception("the cloud's clock failed: " + message)));
    }

    static Exception Failure(CloudScoreError code)
    {
        return new CloudScoreFailure(code);
    }

    // A group's rows come best first, whatever order the accounts had.
    static List<CloudScoreEntry> Ranked(List<CloudScoreEntry> entries)
    {
        var sorted = new List<CloudScoreEntry>(entries ?? new List<CloudScoreEntry>());
        sorted.Sort((a, b) => b.points.CompareTo(a.points));
        return sorted;
    }

    BackendGame Game(string game, IEnumerable<CloudScoreEntry> entries)
    {
        var answer = new BackendGame { name = game };
        if (entries == null)
            return answer;
        foreach (CloudScoreEntry entry in entries)
        {
            if (entry == null)
                continue;
            string ownId = OwnAccount;
            bool own = entry.own || (!string.IsNullOrEmpty(ownId) && entry.accountId == ownId);
            if (entry.own && !string.IsNullOrEmpty(entry.accountId))
                ownAccount = entry.accountId;
            string player = Player;
            string user = own && player != null ? player : entry.accountId;
            string name = own && displayName != null ? displayName() : entry.accountId;
            var profile = new JObject { [BackendAdapter.NameKey] = name ?? string.Empty,
                                        [BackendAdapter.FacebookFlagKey] = false };
            var score = new BackendScore
            {
                userName = user, value = entry.points, rank = entry.rank.ToString(CultureInfo.InvariantCulture),
                scoreId = game,
            };
            score.documents.Add(new BackendDocument { id = entry.accountId,
                                                      json = profile.ToString(Newtonsoft.Json.Formatting.None) });
            answer.scores.Add(score);
        }
        return answer;
    }
}
