using System.Runtime.InteropServices;

// The Game Center plug-in's functions, behind an interface so that tests
// replace the player's exports (GameCenterManager.Native).
public interface IGameCenterNative
{
    void InitGC();
    void Authenticate();
    bool IsAuthenticated();
    bool HasAuthenticationView();
    void OpenGCDashboard();
    void GetScoresForPlayerIDs(string playerIds);
    void GetScoreForPlayerID(string playerId);
    void ReportScore(string leaderboard, int score);
    void ReportAchievementProgress(string identifier, float percent);
    void LoadAchievements();
    void ClearAchievements();
    void ShowCompletionBanner(bool show);
    bool CompletionBannerWillShow();
    void LoadFriends();
    void StartPhotoLoad(string playerId);
    // The cached photo's bytes, or null; the native buffer is released here.
    byte[] GetPhotoBytes(string playerId);
}
