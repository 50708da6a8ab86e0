using OrvexEngine;

// The race's continues: free ones first, then stored continue items, then
// the catalogue's price for the n-th paid one. Also the save owed by the
// missions and the save data's count of races without a completed mission.
public partial class RaceSession
{
    // The shop's item whose units held are the player's stored continues.
    public const string StoredContinueItem = "extra_life";
    // The perk stat that grants free continues.
    const int FreeContinueStat = 27;

    public void ComputeContinueCost()
    {
        pendingRefund = false;
        if (SingletonBehaviour<ActiveEffects>.Exists)
        {
            // A running timed effect keeps the race going without a continue.
            if (SingletonBehaviour<ActiveEffects>.Instance.ActiveCount > 0)
                return;
            ++continuesUsed;
            if (freeContinuesUsed < freeContinues)
            {
                continueCost = Cost.Free;
                ++freeContinuesUsed;
            }
            else
            {
                continueCost = PaidContinueCost();
            }
            return;
        }
        ++continuesUsed;
        if (freeContinues > 0)
        {
            ++freeContinuesUsed;
            --freeContinues;
            continueCost = Cost.Free;
        }
        else if (ShopPurchasableManager.UnitsHeld(StoredContinueItem) > 0)
        {
            pendingRefund = true;
            continueCost = Cost.Free;
        }
        else
        {
            continueCost = PaidContinueCost();
        }
    }

    Cost PaidContinueCost()
    {
        int paid = continuesUsed - freeContinuesUsed - (continuedByVideo ? 1 : 0);
        return PriceCatalogue.Instance.GetContinuePrice(paid);
    }

    // The continue was taken with a stored continue item: it is used up now.
    public void CommitStoredContinue()
    {
        if (!pendingRefund)
            return;
        ShopPurchasableManager.TakeUnit(StoredContinueItem);
        ++freeContinuesUsed;
        pendingRefund = false;
    }

    // Writes the save the missions owe, once.
    public static void SaveIfDirty()
    {
        MissionSaves.WriteOwed();
    }

    static void CountRaceWithoutMission()
    {
        PlayerSaveData data = SaveManager.Data;
        bool completed = (GeneralMissionManager.Exists && GeneralMissionManager.Instance.CompletedCount > 0) ||
                         GeneralMissionManager.HasThreeCompletionsNow();
        data.racesWithoutMission = completed ? 0 : data.racesWithoutMission + 1;
    }
}
