using System;
using OrvexEngine;

// The map's rewarded-video button: a number of views per period of the reward
// entry's timer, each granting the entry's amount of the second currency.
public partial class WorldMapScreen
{
    public const string RewardEntryId = "map_video_reward";
    public const string RewardViewsConfigKey = "map_video_views";
    public const string RewardViewsKey = "mapVideoViews";
    public const string RewardPlacement = "map_video";
    public const string RewardPopup = "reward";
    public const string RewardStateChangedEvent = "RewardStateChanged";
    public const string OverlayAudioOffEvent = "OverlayAudioOff";
    public const string RewardedAdRequestEvent = "RewardedAdRequest";

    public ToggleButton rewardButton;
    public LocalizedTextMesh rewardText;
    public TimedReward rewardEntry;

    // The ads binding's placement forwarding; it does nothing until a build installs it.
    public static Action<string> ForwardAdPlacement = placement => { };

    static bool VideoAvailable
    {
        get
        {
            return RewardedAdsManager.Exists &&
                   RewardedAdsManager.Instance.IsPlacementReady(RewardedAdsManager.RewardedPlacement);
        }
    }

    public static int RemainingViews
    {
        get { return PersistentDataSerialization.GetInt(RewardViewsKey); }
        set { PersistentDataSerialization.SetInt(RewardViewsKey, value); }
    }

    public TimedReward GetRewardEntry()
    {
        if (rewardEntry != null || !TimedRewardManager.Exists)
            return rewardEntry;
        rewardEntry = TimedRewardManager.Instance.rewards.Find(r => r != null && r.Id == RewardEntryId);
        return rewardEntry;
    }

    static float RewardAmount(TimedReward entry)
    {
        OwnableVariant variant = entry.GetFirstVariant();
        return variant != null ? variant.FloatValue : 0f;
    }

    // A due timer hands out a fresh set of views and starts the next period.
    void RefreshViews(TimedReward entry)
    {
        if (entry.nextTime > GameClock.Now())
            return;
        RemainingViews = GameConfig.GetInt(RewardViewsConfigKey);
        entry.UpdateNextTime();
    }

    public void UpdateRewardButton()
    {
        TimedReward entry = GetRewardEntry();
        if (entry == null || rewardButton == null)
            return;
        RefreshViews(entry);
        if (rewardText != null)
            rewardText.Key = PlayerNumbers.Whole(RewardAmount(entry));
        if (RemainingViews <= 0)
        {
            rewardButton.gameObject.SetActive(false);
            return;
        }
        if (VideoAvailable)
            rewardButton.Enable(true);
        else
            rewardButton.Disable(true);
    }

    public void RewardPress()
    {
        if (GetRewardEntry() == null)
            return;
        if (RewardedAdsManager.Exists)
            RewardedAdsManager.Instance.SetResultCallbacks(RewardGranted, null);
        EventBus.Broadcast(OverlayAudioOffEvent);
        EventBus.Broadcast(RewardedAdRequestEvent, RewardPlacement);
        ForwardAdPlacement(RewardPlacement);
    }

    public void RewardGranted()
    {
        TimedReward entry = GetRewardEntry();
        float amount = entry != null ? RewardAmount(entry) : 0f;
        if (amount == 0f)
        {
            Debug.LogError("WorldMapScreen: the video reward has no amount; nothing granted");
            return;
        }
        int views = RemainingViews - 1;
        RemainingViews = views;
        PlayerSaveData data = SaveManager.Data;
        data.SetCounterB(data.counterB + (int)amount);
        SaveManager.Save();
        Debug.LogError("WorldMapScreen: video views left " + views);
        StartCoroutine(PopupRoutine(RewardPopup, entry));
        UpdateRewardButton();
    }
}
