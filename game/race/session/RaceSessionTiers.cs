// The session's tier table over its progress counter, as the reward
// buttons ask for it. The counter is the player's place at the race's end
// (the race run's; 0 while the race runs), so a table of thresholds 1, 2, 3
// with tiers 3, 2, 1 gives the winner the top tier.
public partial class RaceSession
{
    public int[] tierThresholds = new int[0];
    public int[] tierValues = new int[0];

    public int ProgressCounter
    {
        get
        {
            AssetSetLoader run = SingletonBehaviour<AssetSetLoader>.Exists ? SingletonBehaviour<AssetSetLoader>.Instance : null;
            return run != null ? run.finishPlace : 0;
        }
    }

    // The value of the last entry whose threshold the counter has reached;
    // -1 for an empty table.
    public int TierOfProgress()
    {
        return TierTable.Lookup(tierThresholds, tierValues, ProgressCounter);
    }
}
