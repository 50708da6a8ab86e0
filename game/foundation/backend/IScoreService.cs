using System.Collections.Generic;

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
