using System;
using System.Globalization;
using System.IO;
using System.Text;
using Newtonsoft.Json;

// Saving: the scheme number first, then every stored field in a fixed order,
// the save time last.
public sealed partial class SaveManager
{
    public static void Save()
    {
        SavedValueScrambler.StoreScheme();
        SaveAll();
    }

    public static void SaveEverything()
    {
        SavedValueScrambler.StoreScheme();
        SaveAll();
        SaveOptions();
    }

    // The loaded save written again in another store's forms: no new save
    // of the player's, so the save's own time stays the one loaded.
    public static void CopyEverything()
    {
        copying = true;
        try
        {
            SaveEverything();
        }
        finally
        {
            copying = false;
        }
    }

    static bool copying;

    public static void SaveOptionsOnly()
    {
        SaveOptions();
    }

    public static void SaveAll()
    {
        PlayerSaveData d = Data;
        Int(SaveKeys.ProgressPoints, d.progressPoints);
        Int(SaveKeys.Rank, d.rank);
        Json(SaveKeys.OwnedItems, d.ownedItems);
        Json(SaveKeys.SelectedItemIds, d.selectedItemIds);
        Text(SaveKeys.SelectionName, d.GetSelectionNameOrDefault());
        Int(SaveKeys.CounterA, d.counterA);
        PersistentDataSerialization.SetFloat(SaveKeys.Multiplier, d.multiplier);
        Int(SaveKeys.CounterB, d.counterB);
        Int(SaveKeys.ValueJ, d.valueJ);
        Int(SaveKeys.ValueK, d.valueK);
        Flag(SaveKeys.FlagD, d.flagD);
        Flag(SaveKeys.FlagG, d.flagG);
        Json(SaveKeys.IntArrayA, d.intArrayA);
        Json(SaveKeys.CollectionF, d.collectionF);
        Json(SaveKeys.FlagTableA, d.flagTableA);
        Int(SaveKeys.ValueL, d.valueL);
        Flag(SaveKeys.TimedFlag, d.timedFlag);
        Date(SaveKeys.TimedFlagDate, d.timedFlagDate);
        Int(SaveKeys.WalletBalanceA, d.walletBalanceA);
        Int(SaveKeys.WalletBalanceB, d.walletBalanceB);
        Flag(SaveKeys.FlagH, d.flagH);
        Json(SaveKeys.TableV, d.tableV);
        Json(SaveKeys.StringListW, d.stringListW);
        Json(SaveKeys.StringListX, d.stringListX);
        Date(SaveKeys.DailyDate, d.dailyDate);
        Json(SaveKeys.ListG, d.listG);
        Json(SaveKeys.ListH, d.listH);
        Json(SaveKeys.RecordI, d.recordI);
        Int(SaveKeys.DailyValueA, d.dailyValueA);
        Text(SaveKeys.TextA, d.textA);
        Int(SaveKeys.DailyValueB, d.dailyValueB);
        Int(SaveKeys.DailyValueC, d.dailyValueC);
        Json(SaveKeys.MissionListM, d.missionListM);
        Json(SaveKeys.StringListK, d.stringListK);
        Json(SaveKeys.StringListL, d.stringListL);
        Json(SaveKeys.StringListN, d.stringListN);
        Json(SaveKeys.StringListO, d.stringListO);
        Json(SaveKeys.MissionListR, d.missionListR);
        Int(SaveKeys.ValueO, d.valueO);
        Json(SaveKeys.TutorialStageNames, d.tutorialStageNames);
        Json(SaveKeys.ShownHintIds, d.shownHintIds);
        Json(SaveKeys.CountedEntries, d.countedEntries);
        Json(SaveKeys.StringListAB, d.stringListAB);
        Text(SaveKeys.FlagP, d.flagP ? "True" : "False");
        Json(SaveKeys.StringListAC, d.stringListAC);
        Json(SaveKeys.StringListAD, d.stringListAD);
        Json(SaveKeys.StringListB, d.stringListB);
        Json(SaveKeys.StringListC, d.stringListC);
        if (TimedRewardManager.Exists)
        {
            Json(SaveKeys.TimedRewardTimes, TimedRewardManager.Instance.GetNextTimes());
            Json(SaveKeys.TimedRewardIds, TimedRewardManager.Instance.GetRewardIds());
        }
        Int(SaveKeys.ValueB, d.valueB);
        Date(SaveKeys.DateC, d.dateC);
        Json(SaveKeys.StringListE, d.stringListE);
        Date(SaveKeys.DateA, d.dateA);
        Json(SaveKeys.StringListA, d.stringListA);
        Json(SaveKeys.StringListAA, d.stringListAA);
        Text(SaveKeys.ProfileText, d.profileText);
        Int(SaveKeys.NotifiedValue, d.notifiedValue);
        Json(SaveKeys.StringListAE, d.stringListAE);
        Json(SaveKeys.StringListD, d.stringListD);
        Json(SaveKeys.ListQ, d.listQ);
        Json(SaveKeys.StringListP, d.stringListP);
        Json(SaveKeys.OwnedCatalogIds, d.ownedCatalogIds);
        Int(SaveKeys.ValueI, d.valueI);
        Text(SaveKeys.DataVersion, DataVersionText);
        Json(SaveKeys.ListT, d.listT);
        Json(SaveKeys.DefinitionFlags, d.definitionFlags);
        Int(SaveKeys.ProfileCounter, d.profileCounter);
        Date(SaveKeys.FirstRunTime, d.firstRunTime);
        Json(SaveKeys.StringListY, d.stringListY);
        Json(SaveKeys.StringListZ, d.stringListZ);
        SaveProgressFields(d);
        // The save's time as this device last saved it (the conflict popup shows it).
        string saveTime = SaveDates.Format(GameClock.Now());
        DateTime stored;
        if (!copying)
            d.lastSaveTime = SaveDates.TryParse(saveTime, out stored) ? stored : GameClock.Now();
        PersistentDataSerialization.SetString(SaveKeys.SaveTime, saveTime);
    }

    public static void SaveOptions()
    {
        OptionsRecord o = Options;
        Int(SaveKeys.OptionsStored, 1);
        Int(SaveKeys.MusicOption, o.musicOption);
        Int(SaveKeys.SoundOption, o.soundOption);
        Int(SaveKeys.OptionC, o.optionC);
        Int(SaveKeys.OptionD, o.optionD);
    }

    public static void ResetOptions()
    {
        Int(SaveKeys.MusicOption, 1);
        Int(SaveKeys.SoundOption, 1);
        Int(SaveKeys.OptionC, 0);
        Int(SaveKeys.OptionD, 0);
    }

    // Initial values under the keys it covers (absent for texts, lists and
    // dates, so the next load keeps the initial values); other keys stay.
    public static void ClearAll()
    {
        string[] absent = {
            SaveKeys.OwnedItems, SaveKeys.SelectedItemIds, SaveKeys.SelectionName, SaveKeys.TableV, SaveKeys.StringListW,
            SaveKeys.ListG, SaveKeys.ListH, SaveKeys.RecordI, SaveKeys.TextA, SaveKeys.MissionListM, SaveKeys.StringListK,
            SaveKeys.StringListL, SaveKeys.StringListN, SaveKeys.StringListO, SaveKeys.MissionListR,
            SaveKeys.TutorialStageNames, SaveKeys.ShownHintIds, SaveKeys.CountedEntries, SaveKeys.StringListAC, SaveKeys.StringListAD,
            SaveKeys.StringListB, SaveKeys.TimedRewardIds, SaveKeys.TimedRewardTimes, SaveKeys.StringListE, SaveKeys.DateA,
            SaveKeys.StringListA, SaveKeys.StringListAE, SaveKeys.StringListD, SaveKeys.ListQ, SaveKeys.StringListP,
            SaveKeys.OwnedCatalogIds, SaveKeys.ListT, SaveKeys.DefinitionFlags, SaveKeys.FirstRunTime, SaveKeys.IntArrayA,
        };
        foreach (string key in absent)
            Text(key, null);
        string[] zero = {
            SaveKeys.CounterA, SaveKeys.CounterB, SaveKeys.ProgressPoints, SaveKeys.FlagD, SaveKeys.DailyValueA,
            SaveKeys.ValueO, SaveKeys.NotifiedValue, SaveKeys.ValueI, SaveKeys.ProfileCounter, SaveKeys.WalletBalanceA,
            SaveKeys.WalletBalanceB, SaveKeys.FlagH, SaveKeys.OptionsStored,
        };
        foreach (string key in zero)
            Int(key, 0);
        PersistentDataSerialization.SetFloat(SaveKeys.Multiplier, 1.0f);
        foreach (string key in SaveKeys.ClearOnly)
            Text(key, null);
    }

    static void Int(string key, int value)
    {
        PersistentDataSerialization.SetInt(key, value);
    }

    static void Flag(string key, bool value)
    {
        PersistentDataSerialization.SetInt(key, value ? 1 : 0);
    }

    static void Text(string key, string value)
    {
        PersistentDataSerialization.SetString(key, value);
    }

    static void Json(string key, object value)
    {
        PersistentDataSerialization.SetString(key, ToJson(value));
    }

    // The text JsonConvert.SerializeObject gives, written by one serializer
    // into one buffer for all of a save's fields: a serializer, writer and
    // buffer made per field were most of what a save allocated. Made at the
    // first save (no static initialiser: the class keeps no static constructor).
    static JsonSerializer jsonSerializer;
    static StringBuilder jsonBuffer;
    static StringWriter jsonOutput;

    static string ToJson(object value)
    {
        if (jsonSerializer == null)
        {
            jsonSerializer = JsonSerializer.CreateDefault();
            jsonBuffer = new StringBuilder(256);
            jsonOutput = new StringWriter(jsonBuffer, CultureInfo.InvariantCulture);
        }
        jsonBuffer.Length = 0;
        using (var writer = new JsonTextWriter(jsonOutput))
        {
            writer.CloseOutput = false;
            writer.Formatting = jsonSerializer.Formatting;
            jsonSerializer.Serialize(writer, value);
        }
        return jsonBuffer.ToString();
    }

    static void Date(string key, DateTime value)
    {
        PersistentDataSerialization.SetString(key, SaveDates.Format(value));
    }
}
