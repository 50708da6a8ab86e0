using System;
using System.Collections;
using OrvexEngine;

// The day's tileset: on a new day its reward waits behind the new-day look;
// otherwise it shows the next day's reward, its rider and a running clock.
// The state is chosen once, at start.
public class DailyTilesetSlotView : TilesetSlotView
{
    // [string source]
    public const string DailySelectionEvent = "DailyTilesetSelected";
    public const string DailySource = "daily_slot";
    public const string NewDayImage = "daily_new_day";
    public const string WaitingImage = "daily_waiting";
    public static readonly string[] RewardIcons = { "reward_i1", "reward_i2", "reward_i3", "reward_i4", "reward_i5", "reward_i6" };
    public const string MissingRewardFormat = "DailyTilesetSlotView: no reward to show for day {0}";
    public const string ClockSeparator = ":";
    public const string ClockFill = "0";

    public LocalizedTextMesh clockText;
    public Component rewardIcon;
    public GameObject newDayGroup;
    public GameObject waitingGroup;
    public LocalizedTextMesh rewardAmountText;
    public LocalizedTemplateText stateImage;
    public GameObject riderGroup;
    public Component riderSprite;

    public override void Awake()
    {
        base.Awake();
    }

    public override void Start()
    {
        // A new day: the reached-day count is above the day index.
        if (DailyClock.ClaimedDays > DailyClock.DayIndex)
            ShowNewDayState();
        else
            ShowWaitingState();
    }

    public override IEnumerator CreateSelectRoutine()
    {
        return SelectDailyTileset();
    }

    public IEnumerator SelectDailyTileset()
    {
        yield return StartCoroutine(SaveSelection(DailySelectionEvent, DailySource));
    }

    public void ShowNewDayState()
    {
        ShowReward(false);
        ShowRider(false);
        SetActive(newDayGroup, true);
        SetActive(waitingGroup, false);
        if (tilesetSprite != null && entry != null)
            LocalizedSprite.SetSpriteAndShader(tilesetSprite, entry.spriteName, false);
        if (stateImage != null)
            stateImage.SetKey(NewDayImage);
    }

    public void ShowWaitingState()
    {
        ShowReward(true);
        ShowRider(true);
        SetActive(newDayGroup, false);
        SetActive(waitingGroup, true);
        if (stateImage != null)
            stateImage.SetKey(WaitingImage);
    }

    static void SetActive(GameObject part, bool on)
    {
        if (part != null)
            part.SetActive(on);
    }

    public void ShowRider(bool show)
    {
        if (show && entry != null && riderSprite != null)
        {
            string riderId = FirstAssetId(entry.name);
            DefinitionEntry rider = riderId != null ? GameDataTables.Instance.TryGetEntry(0, riderId) : null;
            var image = riderSprite as ISpriteImage;
            if (rider != null && image != null)
                image.SetSprite(rider.spriteCollection);
        }
        SetActive(riderGroup, show);
    }

    static string FirstAssetId(string tileset)
    {
        NamedAssetEntry assets;
        if (tileset == null || !NamedAssetTable.Instance.entries.TryGetValue(tileset, out assets))
            return null;
        return assets.primaryRecords.Length > 0 && assets.primaryRecords[0] != null ? assets.primaryRecords[0].itemId : null;
    }

    public void ShowReward(bool currentDay)
    {
        int day = DailyClock.DayIndex + (currentDay ? 0 : 1);
        DailyScheduleEntry record = DailyClock.Exists ? DailyClock.Instance.FindEntryForDay(day) : null;
        MissionReward reward = record != null && record.Rewards != null && record.Rewards.Length > 0 ? record.Rewards[0] : null;
        if (reward == null)
            return;
        float value;
        int icon = ChooseIcon(reward, out value);
        if (icon < 0)
        {
            Debug.LogError(string.Format(MissingRewardFormat, DailyClock.DayIndex));
            return;
        }
        var image = rewardIcon as ISpriteImage;
        if (image != null)
            image.SetSprite(RewardIcons[icon]);
        if (rewardAmountText != null && value != 0f && value != 1f)
            rewardAmountText.Key = value.ToString(System.Globalization.CultureInfo.InvariantCulture);
    }

    // The five integer amounts of a reward in their saved order, then its float.
    public static int ChooseIcon(MissionReward reward, out float value)
    {
        int[] amounts = { reward.ProgressPoints, reward.DisplayAmount, reward.CounterAmount, reward.CurrencyAmount, reward.SecondCurrencyAmount };
        int[] tested = { 1, 2, 3, 4, 0 };
        for (int i = 0; i < tested.Length; ++i)
        {
            if (amounts[tested[i]] > 0)
            {
                value = amounts[tested[i]];
                return i;
            }
        }
        value = reward.Multiplier > 0f ? reward.Multiplier : 0f;
        return reward.Multiplier > 0f ? 5 : -1;
    }

    public void UpdateClock()
    {
        if (clockText != null && DailyClock.Exists)
            clockText.Key = ClockText(DailyClock.Instance.GetTimeUntilRollover());
    }

    // Hours within the day, minutes and seconds filled to two digits.
    public static string ClockText(TimeSpan elapsed)
    {
        return elapsed.Hours + ClockSeparator + Filled(elapsed.Minutes) + ClockSeparator + Filled(elapsed.Seconds);
    }

    static string Filled(int value)
    {
        return (value < 10 ? ClockFill : string.Empty) + value;
    }
}
