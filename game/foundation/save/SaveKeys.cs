// The keys of the saved values. They must never change: a changed key loses
// the player's data.
public static class SaveKeys
{
    public const string DataVersion = "dataVersion";
    public const string SaveTime = "saveTime";
    public const string OptionsStored = "optionsStored";
    public const string MusicOption = "musicOption";
    public const string SoundOption = "soundOption";
    public const string OptionC = "optionC";
    public const string OptionD = "optionD";
    public const string TimedRewardIds = "timedRewardIds";
    public const string TimedRewardTimes = "timedRewardTimes";
    public const string IntArrayBLegacy = "legacyIntArray";
    public static readonly string[] ClearOnly = {
        "legacyBoosts", "legacyTrophies", "legacyGifts", "legacyEvents", "legacyFriends", "legacyInbox",
    };

    public const string SelectedItemIds = "selectedItemIds";
    public const string SelectionName = "selectionName";
    public const string StringListA = "stringListA";
    public const string StringListB = "stringListB";
    public const string StringListC = "stringListC";
    public const string OwnedCatalogIds = "ownedCatalogIds";
    public const string StringListD = "stringListD";
    public const string OwnedItems = "ownedItems";
    public const string IntArrayA = "intArrayA";
    public const string StringListE = "stringListE";
    public const string CollectionF = "collectionF";
    public const string FlagTableA = "flagTableA";
    public const string TextA = "textA";
    public const string ListG = "listG";
    public const string ListH = "listH";
    public const string RecordI = "recordI";
    public const string StringListK = "stringListK";
    public const string StringListL = "stringListL";
    public const string MissionListM = "missionListM";
    public const string StringListN = "stringListN";
    public const string StringListO = "stringListO";
    public const string StringListP = "stringListP";
    public const string ListQ = "listQ";
    public const string MissionListR = "missionListR";
    public const string TutorialStageNames = "tutorialStageNames";
    public const string ShownHintIds = "shownHintIds";
    public const string ListT = "listT";
    public const string CountedEntries = "countedEntries";
    public const string TableV = "tableV";
    public const string StringListW = "stringListW";
    public const string StringListX = "stringListX";
    public const string StringListY = "stringListY";
    public const string StringListZ = "stringListZ";
    public const string StringListAA = "stringListAA";
    public const string ProfileText = "profileText";
    public const string DefinitionFlags = "definitionFlags";
    public const string StringListAB = "stringListAB";
    public const string StringListAC = "stringListAC";
    public const string StringListAD = "stringListAD";
    public const string StringListAE = "stringListAE";
    public const string CounterA = "counterA";
    public const string CounterB = "counterB";
    public const string Multiplier = "multiplier";
    public const string DateA = "dateA";
    public const string ValueB = "valueB";
    public const string DateC = "dateC";
    public const string TimedFlag = "timedFlag";
    public const string TimedFlagDate = "timedFlagDate";
    public const string FlagD = "flagD";
    public const string FlagG = "flagG";
    public const string FlagH = "flagH";
    public const string ValueI = "valueI";
    public const string ValueJ = "valueJ";
    public const string ValueK = "valueK";
    public const string ValueL = "valueL";
    public const string DailyDate = "dailyDate";
    public const string DailyValueA = "dailyValueA";
    public const string DailyValueB = "dailyValueB";
    public const string DailyValueC = "dailyValueC";
    public const string FirstRunTime = "firstRunTime";
    public const string ProfileCounter = "profileCounter";
    public const string NotifiedValue = "notifiedValue";
    public const string WalletBalanceA = "walletBalanceA";
    public const string WalletBalanceB = "walletBalanceB";
    public const string ProgressPoints = "progressPoints";
    public const string Rank = "rank";
    public const string ValueO = "valueO";
    public const string FlagP = "flagP";
}
