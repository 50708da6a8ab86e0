using System.Runtime.InteropServices;

// What a leaderboard query asks for: the top scores, or with neighbors set
// the scores around the player's own.
[StructLayout(LayoutKind.Sequential)]
public struct HalveryLeaderboardQueryParam
{
    [MarshalAs(UnmanagedType.LPStr)]
    public string leaderboardId;
    [MarshalAs(UnmanagedType.LPStr)]
    public string levelId;
    public int amount;
    public int neighbors;
}
