using System;
using System.Collections.Generic;
using System.Globalization;
using Newtonsoft.Json.Linq;
using OrvexEngine;

// The callback objects of the backend requests: each holds its request's
// context and handles the answer on the main thread.

static class BackendLog
{
    public static void Failure(string request, Exception error)
    {
        Debug.LogError("Backend: " + request + " failed: " + (error != null ? error.Message : "unknown error"));
    }

    // Logs the failure and tells the caller, when it asked to be told.
    public static void Failure(string request, Exception error, Action failure)
    {
        Failure(request, error);
        if (failure != null)
            failure();
    }

    public static int ParseRank(string text)
    {
        int rank;
        return int.TryParse(text, NumberStyles.Integer, CultureInfo.InvariantCulture, out rank) ? rank : 0;
    }
}

sealed class ScoreWriteCallback : IBackendCallback<BackendGame>
{
    readonly Action failure;

    public ScoreWriteCallback(Action failure)
    {
        this.failure = failure;
    }

    // The services whose last write went unanswered: told once until one is answered.
    static BackendServices unansweredOn;

    public void OnSuccess(BackendGame response)
    {
        unansweredOn = null;
    }

    // A write the cloud did not answer (no connection, the cloud gone) is the
    // device's network, which the player may lose at any time: the score stays
    // in the cloud client's queue until the cloud takes it, so the failure is
    // said once, not as an error. An answer that refuses it stays an error.
    public void OnException(Exception error)
    {
        if (!Unanswered(error))
        {
            unansweredOn = null;
            BackendLog.Failure("writing a score", error, failure);
            return;
        }
        if (unansweredOn == null || unansweredOn != BackendServices.Instance)
            Debug.Log("Backend: writing a score failed: " + error.Message);
        unansweredOn = BackendServices.Instance;
        if (failure != null)
            failure();
    }

    // The cloud client's failure of a request that got no HTTP status.
    static bool Unanswered(Exception error)
    {
        var failure = error as CloudScoreFailure;
        return failure != null && failure.code == CloudScoreError.Unavailable;
    }
}

sealed class SubmitScoreCallback : IBackendCallback<BackendGame>
{
    readonly string game, userId, displayName;
    readonly bool isFacebook;
    readonly double score;
    readonly Action failure;

    public SubmitScoreCallback(string game, string userId, string displayName, bool isFacebook, double score,
                               Action failure)
    {
        this.game = game;
        this.userId = userId;
        this.displayName = displayName;
        this.isFacebook = isFacebook;
        this.score = score;
        this.failure = failure;
    }

    public void OnSuccess(BackendGame response)
    {
        foreach (BackendScore entry in response.scores)
        {
            Debug.Log("Backend: stored score of " + game + ": " + entry.userName + " " + entry.value + " (" +
                      entry.scoreId + ")");
            if (score > entry.value)
            {
                Debug.Log("Backend: raising the score to " + score);
                BackendServices.Instance.scoreService.EditScoreValue(entry.scoreId, score,
                                                                     new ScoreWriteCallback(failure));
            }
            else
            {
                Debug.Log("Backend: the stored score is not lower; nothing written");
            }
        }
    }

    public void OnException(Exception error)
    {
        BackendServices services = BackendServices.Instance;
        if (error != null && error.Message.Contains(BackendAdapter.NoScoreYetText))
        {
            services.storageService.FindDocumentsByKeyValue(
                BackendAdapter.DatabaseName, BackendAdapter.ProfileCollection, BackendAdapter.LookupKey, userId,
                new ProfileLookupCallback(userId, displayName, isFacebook));
            services.scoreService.SaveUserScore(game, userId, score, new ScoreWriteCallback(failure));
            return;
        }
        // A failed read says nothing of the board: the score is written all
        // the same, so the race's record is not lost; the cloud client keeps
        // it among its unsent scores until the board takes it, and the board
        // keeps each player's best, so a lower one changes nothing.
        BackendLog.Failure("reading the stored score of " + game, error);
        services.scoreService.SaveUserScore(game, userId, score, new ScoreWriteCallback(failure));
    }
}

sealed class ProfileLookupCallback : IBackendCallback<IList<BackendDocument>>
{
    readonly string userId, displayName;
    readonly bool isFacebook;

    public ProfileLookupCallback(string userId, string displayName, bool isFacebook)
    {
        this.userId = userId;
        this.displayName = displayName;
        this.isFacebook = isFacebook;
    }

    public void OnSuccess(IList<BackendDocument> documents)
    {
        foreach (BackendDocument document in documents)
            Debug.Log("Backend: profile " + document.id + " " + document.json);
    }

    public void OnException(Exception error)
    {
        BackendLog.Failure("looking up the profile of " + userId, error);
        var profile = new JObject { [BackendAdapter.NameKey] = displayName, [BackendAdapter.FacebookFlagKey] = isFacebook };
        BackendServices.Instance.storageService.InsertJsonDocument(
            BackendAdapter.DatabaseName, BackendAdapter.ProfileCollection, profile.ToString(Newtonsoft.Json.Formatting.None),
            new ProfileInsertCallback());
    }
}

sealed class ProfileInsertCallback : IBackendCallback<BackendDocument>
{
    public void OnSuccess(BackendDocument document)
    {
        Debug.Log("Backend: profile stored " + (document != null ? document.id : string.Empty));
    }

    public void OnException(Exception error)
    {
        BackendLog.Failure("storing a profile", error);
    }
}

sealed class LeaderboardCallback : IBackendCallback<BackendGame>
{
    readonly Action<List<LeaderboardItem>> success;
    readonly Action failure;
    readonly string userId;
    readonly List<LeaderboardItem> items = new List<LeaderboardItem>();
    readonly bool group;
    readonly int offset;

    public LeaderboardCallback(Action<List<LeaderboardItem>> success, Action failure, string userId, bool group,
                               int offset)
    {
        this.success = success;
        this.failure = failure;
        this.userId = userId;
        this.group = group;
        this.offset = offset;
    }

    public static LeaderboardItem MakeItem(BackendScore entry, string userId, int rank)
    {
        var item = new LeaderboardItem { userId = entry.userName, score = entry.value, rank = rank };
        if (entry.documents != null && entry.documents.Count > 0)
        {
            try
            {
                JObject profile = JObject.Parse(entry.documents[0].json);
                // A name of another type is shown as no name, never as its JSON text.
                JToken name = profile[BackendAdapter.NameKey];
                item.displayName = name != null && name.Type == JTokenType.String ? (string)name : null;
                JToken flag = profile[BackendAdapter.FacebookFlagKey];
                item.isFacebookUser = flag != null && flag.Type == JTokenType.Boolean && (bool)flag;
            }
            catch (Exception error)
            {
                Debug.LogError("Backend: unreadable profile of " + entry.userName + ": " + error.Message);
            }
        }
        item.isMe = userId != null && string.Equals(userId, item.userId, StringComparison.Ordinal);
        return item;
    }

    public void OnSuccess(BackendGame response)
    {
        for (int i = 0; i < response.scores.Count; ++i)
            items.Add(MakeItem(response.scores[i], userId, i + offset + 1));
        if (group || userId == null)
        {
            BackendAdapter.Instance.DeliverLeaderboard(items, success);
            return;
        }
        BackendAdapter.PrepareLeaderboardRequest();
        BackendServices.Instance.scoreService.GetUserRanking(response.name, userId,
                                                             new OwnRankCallback(items, success, userId));
    }

    public void OnException(Exception error)
    {
        BackendLog.Failure("a leaderboard request", error, failure);
    }
}

sealed class OwnRankCallback : IBackendCallback<BackendGame>
{
    readonly List<LeaderboardItem> items;
    readonly Action<List<LeaderboardItem>> success;
    readonly string userId;

    public OwnRankCallback(List<LeaderboardItem> items, Action<List<LeaderboardItem>> success, string userId)
    {
        this.items = items;
        this.success = success;
        this.userId = userId;
    }

    public void OnSuccess(BackendGame response)
    {
        Debug.Log("Backend: own rank in " + response.name);
        foreach (BackendScore entry in response.scores)
        {
            Debug.Log("Backend: rank " + entry.rank);
            if (items.Exists(item => string.Equals(item.userId, userId, StringComparison.Ordinal)))
                continue;
            items.Add(LeaderboardCallback.MakeItem(entry, userId, BackendLog.ParseRank(entry.rank)));
            Debug.Log("Backend: added the player's own row");
        }
        BackendAdapter.Instance.DeliverLeaderboard(items, success);
    }

    public void OnException(Exception error)
    {
        BackendLog.Failure("the own rank", error);
        BackendAdapter.Instance.DeliverLeaderboard(items, success);
    }
}

sealed class AroundUserCallback : IBackendCallback<BackendGame>
{
    readonly string game, userId;
    readonly int count;
    readonly Action<List<LeaderboardItem>> success;
    readonly Action failure;

    public AroundUserCallback(string game, string userId, int count, Action<List<LeaderboardItem>> success,
                              Action failure)
    {
        this.game = game;
        this.userId = userId;
        this.count = count;
        this.success = success;
        this.failure = failure;
    }

    public void OnSuccess(BackendGame response)
    {
        foreach (BackendScore entry in response.scores)
        {
            int offset = Math.Max(0, BackendLog.ParseRank(entry.rank) - count / 2);
            BackendAdapter.Instance.RequestScoresFromOffset(game, userId, offset, count, success, failure);
        }
    }

    public void OnException(Exception error)
    {
        BackendLog.Failure("the scores around " + userId, error, failure);
    }
}

sealed class UserRankCallback : IBackendCallback<BackendGame>
{
    readonly string game;
    readonly Action<RankingItem> success;
    readonly Action failure;

    public UserRankCallback(string game, Action<RankingItem> success, Action failure)
    {
        this.game = game;
        this.success = success;
        this.failure = failure;
    }

    public void OnSuccess(BackendGame response)
    {
        foreach (BackendScore entry in response.scores)
        {
            Debug.Log("Backend: rank " + entry.rank);
            if (success != null)
                success(new RankingItem { leaderboardName = game, rank = BackendLog.ParseRank(entry.rank) });
        }
    }

    public void OnException(Exception error)
    {
        BackendLog.Failure("a rank request", error, failure);
    }
}

sealed class ServerTimeCallback : IBackendCallback<DateTime>
{
    readonly Action<DateTime> success;
    readonly Action failure;

    public ServerTimeCallback(Action<DateTime> success, Action failure)
    {
        this.success = success;
        this.failure = failure;
    }

    public void OnSuccess(DateTime time)
    {
        if (success != null)
            success(time);
    }

    public void OnException(Exception error)
    {
        BackendLog.Failure("the server time", error, failure);
    }
}
