// The rank-skip tokens a rider can be unlocked with before its rank.
public sealed partial class PlayerSaveData
{
    public int rankTokens;
}

public sealed partial class SaveManager
{
    public static class RiderKeys
    {
        public const string RankTokens = "rankTokens";
    }

    static void SaveRiderFields(PlayerSaveData d)
    {
        Json(RiderKeys.RankTokens, d.rankTokens);
    }

    static void LoadRiderFields(PlayerSaveData d)
    {
        Json(RiderKeys.RankTokens, ref d.rankTokens);
    }
}
