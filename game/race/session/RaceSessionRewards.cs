using OrvexEngine;

// The race's rewards and what it takes from the player: the reward slots,
// the content entry's ownable items, the used-up loadout items, and the
// play mode found in the scene when the settings hold none.
public partial class RaceSession
{
    public const int RewardSlotCount = 5;
    // The scene object whose holder keeps the scene's own play mode.
    public const string PlayModeObjectName = "PlayMode";
    // Counters every player has from the first race on.
    public static readonly string[] FirstRaceCounters = { "first_race", "first_race_run" };

    public static readonly MissionReward[] rewardSlots = NewRewardSlots();
    public PlayModeRecord playModeRecord;

    static MissionReward[] NewRewardSlots()
    {
        var slots = new MissionReward[RewardSlotCount];
        for (int i = 0; i < slots.Length; ++i)
            slots[i] = new MissionReward();
        return slots;
    }

    // Null outside the five slots.
    public static MissionReward GetRewardSlot(int index)
    {
        return index >= 0 && index < rewardSlots.Length ? rewardSlots[index] : null;
    }

    // Grants the ownable items of the content entry being played; the
    // catalogue records them in the save. Nothing without an entry.
    public static void GrantContentRewards()
    {
        IMissionContent content = MissionServices.Content;
        string entryId = RaceState.currentContentId;
        if (content == null || string.IsNullOrEmpty(entryId))
            return;
        content.GrantContentRewards(entryId);
    }

    // One of each counted item the race's loadout brought is used up.
    public void ConsumeLoadoutItems()
    {
        PlayerSaveData data = SaveManager.Data;
        LoadoutRecord loadout = Settings != null ? Settings.loadout : null;
        if (data == null || loadout == null)
            return;
        ConsumeOne(data.FindOwnedItem(0, loadout.firstDefinitionId));
        ConsumeOne(data.FindOwnedItem(1, loadout.secondDefinitionId));
        SaveManager.Save();
    }

    static void ConsumeOne(OwnedItemRecord item)
    {
        if (item != null && item.count > 0)
            item.SetCount(item.count - 1);
    }

    static bool IsValid(PlayModeRecord record)
    {
        return record != null && !string.IsNullOrEmpty(record.id);
    }

    // The settings' play mode, else the scene's own.
    public PlayModeRecord GetPlayMode()
    {
        if (Settings != null && IsValid(Settings.playMode))
            return Settings.playMode;
        return FindPlayMode();
    }

    public PlayModeRecord FindPlayMode()
    {
        if (IsValid(playModeRecord))
            return playModeRecord;
        GameObject holder = GameObject.Find(PlayModeObjectName);
        PlayModeHolder component = holder != null ? holder.GetComponent<PlayModeHolder>() : null;
        if (component == null || !IsValid(component.record))
            return null;
        playModeRecord = component.record;
        return playModeRecord;
    }

    // The first-race counters are added once, with a count of 1.
    static void MarkFirstRaceCounters(PlayerSaveData data)
    {
        var table = new CountedItemTable(data.countedEntries);
        foreach (string key in FirstRaceCounters)
            if (!data.countedEntries.ContainsKey(key))
                table.AddCount(key, 1);
    }
}
