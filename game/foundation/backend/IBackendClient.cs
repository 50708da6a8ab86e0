using System;
using System.Collections.Generic;

// The client of the hosted backend-as-a-service, as far as the game uses it:
// a service API object made from the application key and the secret key,
// which hands out the score, storage and time services. Every operation
// answers later through its callback object.
public interface IBackendClient
{
    IScoreService BuildScoreService();
    IStorageService BuildStorageService();
    ITimeService BuildTimeService();
    // The user whose records the client stores.
    void SetCurrentUser(string userId);
    void SetDatabaseName(string name);
}

public interface IBackendCallback<T>
{
    void OnSuccess(T response);
    void OnException(Exception error);
}

public interface IScoreService
{
    void SetPagingOffset(int offset);
    // Every score answered carries its user's records from the collection.
    void AttachUserDocuments(string collection);
    void GetScoresByUser(string game, string userId, IBackendCallback<BackendGame> callback);
    void EditScoreValue(string scoreId, double value, IBackendCallback<BackendGame> callback);
    void SaveUserScore(string game, string userId, double score, IBackendCallback<BackendGame> callback);
    void GetTopRankings(string game, int count, IBackendCallback<BackendGame> callback);
    void GetTopRankingsInGroup(string game, IList<string> userIds, IBackendCallback<BackendGame> callback);
    void GetUserRanking(string game, string userId, IBackendCallback<BackendGame> callback);
}

public interface IStorageService
{
    void FindDocumentsByKeyValue(string database, string collection, string key, string value,
                                 IBackendCallback<IList<BackendDocument>> callback);
    void InsertJsonDocument(string database, string collection, string json,
                            IBackendCallback<BackendDocument> callback);
}

public interface ITimeService
{
    void GetCurrentTime(IBackendCallback<DateTime> callback);
}

// A game of the score service with its scores.
public sealed class BackendGame
{
    public string name;
    public List<BackendScore> scores = new List<BackendScore>();
}

public sealed class BackendScore
{
    public string userName;
    public double value;
    // A decimal integer.
    public string rank;
    public string scoreId;
    public List<BackendDocument> documents = new List<BackendDocument>();
}

public sealed class BackendDocument
{
    public string id;
    public string json;
}
