using System;
using System.Runtime.InteropServices;

// The player's exports.
public sealed class GameCenterNative : IGameCenterNative
{
    [DllImport("__Internal")] static extern void _InitGC();
    [DllImport("__Internal")] static extern void _Authenticate();
    [DllImport("__Internal")] static extern bool _IsAuthenticated();
    [DllImport("__Internal")] static extern bool _HasAuthenticationView();
    [DllImport("__Internal")] static extern void _OpenGCDashboard();
    [DllImport("__Internal")] static extern void _GetScoresForPlayerIDs(string playerIds);
    [DllImport("__Internal")] static extern void _GetScoreForPlayerID(string playerId);
    [DllImport("__Internal")] static extern void _ReportScore(string leaderboard, int score);
    [DllImport("__Internal")] static extern void _ReportAchievementProgress(string identifier, float percent);
    [DllImport("__Internal")] static extern void _LoadAchievements();
    [DllImport("__Internal")] static extern void _ClearAchievements();
    [DllImport("__Internal")] static extern void _ShowCompletionBanner(bool show);
    [DllImport("__Internal")] static extern bool _CompletionBannerWillShow();
    [DllImport("__Internal")] static extern void _LoadFriends();
    [DllImport("__Internal")] static extern void _StartPhotoLoad(string playerId);
    [DllImport("__Internal")] static extern int _GetPhotoBytes(out IntPtr bytes, string playerId);

    public void InitGC() { _InitGC(); }
    public void Authenticate() { _Authenticate(); }
    public bool IsAuthenticated() { return _IsAuthenticated(); }
    public bool HasAuthenticationView() { return _HasAuthenticationView(); }
    public void OpenGCDashboard() { _OpenGCDashboard(); }
    public void GetScoresForPlayerIDs(string playerIds) { _GetScoresForPlayerIDs(playerIds); }
    public void GetScoreForPlayerID(string playerId) { _GetScoreForPlayerID(playerId); }
    public void ReportScore(string leaderboard, int score) { _ReportScore(leaderboard, score); }
    public void ReportAchievementProgress(string identifier, float percent) { _ReportAchievementProgress(identifier, percent); }
    public void LoadAchievements() { _LoadAchievements(); }
    public void ClearAchievements() { _ClearAchievements(); }
    public void ShowCompletionBanner(bool show) { _ShowCompletionBanner(show); }
    public bool CompletionBannerWillShow() { return _CompletionBannerWillShow(); }
    public void LoadFriends() { _LoadFriends(); }
    public void StartPhotoLoad(string playerId) { _StartPhotoLoad(playerId); }

    public byte[] GetPhotoBytes(string playerId)
    {
        IntPtr buffer = IntPtr.Zero;
        int length = _GetPhotoBytes(out buffer, playerId);
        if (length <= 0)
            return null;
        var bytes = new byte[length];
        Marshal.Copy(buffer, bytes, 0, length);
        // The plug-in allocates with malloc; this releases with free.
        Marshal.FreeHGlobal(buffer);
        return bytes;
    }
}
