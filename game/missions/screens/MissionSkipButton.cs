using OrvexEngine;

// Sells skipping one mission at the price of its difficulty; shown only
// while the mission is open and a price is listed, so a reached or skipped
// mission is never paid for. Rows and cards both carry one.
public class MissionSkipButton : BaseBehaviour
{
    public PriceTag priceTag;
    public string missionId;
    float fraction;

    // After a paid skip has completed the mission.
    public event System.Action<MissionSkipButton> Skipped;

    public override void Start()
    {
        base.Start();
        if (priceTag != null)
            priceTag.Purchased += OnPurchased;
    }

    public override void OnDestroy()
    {
        if (priceTag != null)
            priceTag.Purchased -= OnPurchased;
        base.OnDestroy();
    }

    public void Bind(GeneralMissionManager.MissionProgress entry)
    {
        missionId = entry.Mission.Id;
        fraction = entry.Fraction;
        if (priceTag != null)
            priceTag.SetCost(PriceCatalogue.Instance.GetDifficultyCost(entry.Mission.Difficulty));
        Refresh();
    }

    public void Refresh()
    {
        if (GeneralMissionManager.Exists && missionId != null)
            foreach (GeneralMissionManager.MissionProgress entry in GeneralMissionManager.Instance.GetActiveProgress())
                if (entry != null && entry.Mission != null && entry.Mission.Id == missionId)
                    fraction = entry.Fraction;
        if (priceTag != null)
            priceTag.gameObject.SetActive(IsOpen() && priceTag.cost != null);
    }

    public bool IsOpen()
    {
        if (missionId == null || fraction >= 1.0f || SaveManager.Data.finishedMissionIds.Contains(missionId))
            return false;
        if (!GeneralMissionManager.Exists)
            return false;
        // Without a record the skip could not be applied after payment.
        GeneralMissionManager manager = GeneralMissionManager.Instance;
        SavedMissionRecord record = manager.GetRecord(missionId);
        return record != null && !record.Skipped && !manager.IsFinishedId(missionId);
    }

    void OnPurchased(PriceTag tag)
    {
        bool skipped = GeneralMissionManager.Exists && GeneralMissionManager.Instance.ForceComplete(missionId);
        if (!skipped)
            Debug.LogError("MissionSkipButton: " + missionId + " could not be skipped after payment");
        Refresh();
        if (skipped && Skipped != null)
            Skipped(this);
    }
}
