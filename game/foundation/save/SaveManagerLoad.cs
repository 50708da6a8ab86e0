using System;
using System.Collections.Generic;
using Newtonsoft.Json;
using OrvexEngine;

// Loading: every stored field in a fixed order. A value that cannot be read
// is reported once and skipped; the fields after it are still read, so the
// next save does not replace the player's progress with initial values.
public sealed partial class SaveManager
{
    public static void Load()
    {
        string version = PersistentDataSerialization.GetString(SaveKeys.DataVersion);
        bool noVersion = string.IsNullOrEmpty(version);
        // Saved values without a version are a damaged save, not a first
        // start: they are read, and no starting amounts go on top of them.
        bool firstRun = noVersion && !HoldsSavedValues();
        if (noVersion && !firstRun)
            Debug.LogError("Save: the stored save has no readable " + SaveKeys.DataVersion +
                           "; it is read as a damaged save, not a first start");
        if (noVersion || !string.Equals(version, DataVersionText, StringComparison.Ordinal))
            PersistentDataSerialization.SetString(SaveKeys.DataVersion, DataVersionText);
        LoadAll(!firstRun);
        LoadOptions();
        Data.previousDataVersion = version ?? string.Empty;
        wasFirstStart = firstRun;
        if (firstRun)
            SaveEverything();
        isLoaded = true;
        SaveSerializerWarmUp.Run();
    }

    static bool wasFirstStart;

    // True when the last load found no save of this device (a first start).
    public static bool WasFirstStart
    {
        get { return wasFirstStart; }
    }

    // The stored save read into memory again, after changes made to the
    // store itself (the save patcher's), so the next save keeps them.
    public static void ReloadSavedValues()
    {
        LoadAll(true);
    }

    static void LoadAll(bool hasSave)
    {
        LoadFields();
        ApplyDefaults(hasSave);
    }

    // Keys every save writes; one of them stored means a save was made here.
    static readonly string[] SavedValueKeys = {
        SaveKeys.SaveTime, SaveKeys.CounterA, SaveKeys.CounterB, SaveKeys.WalletBalanceA, SaveKeys.WalletBalanceB,
        SaveKeys.OwnedItems, SaveKeys.SelectedItemIds, SaveKeys.ProgressPoints, SaveKeys.FirstRunTime,
    };

    static bool HoldsSavedValues()
    {
        foreach (string key in SavedValueKeys)
            if (PersistentDataSerialization.HasStored(key))
                return true;
        return false;
    }

    static void LoadFields()
    {
        PlayerSaveData d = Data;
        for (int category = 0; category < 2; ++category)
        {
            d.ownedItems[category].Clear();
            d.selectedItemIds[category] = null;
        }
        Field(SaveKeys.ProgressPoints, () => d.SetProgressPoints(Int(SaveKeys.ProgressPoints)));
        Field(SaveKeys.Rank, () =>
        {
            d.SetRank(Int(SaveKeys.Rank));
            if (d.rank < 1)
                d.SetRank(1);
        });
        Json(SaveKeys.OwnedItems, ref d.ownedItems);
        Json(SaveKeys.SelectedItemIds, ref d.selectedItemIds);
        string repaired = d.RepairItemCategories();
        if (repaired != null)
            Debug.LogError("Save: the stored value of " + repaired + "; the defaults fill what is missing");
        Field(SaveKeys.SelectionName, () => d.selectionName = Text(SaveKeys.SelectionName));
        Field(SaveKeys.CounterA, () => d.SetCounterA(Balance(SaveKeys.CounterA)));
        Field(SaveKeys.CounterB, () => d.SetCounterB(Balance(SaveKeys.CounterB)));
        Field(SaveKeys.ValueJ, () => d.valueJ = Int(SaveKeys.ValueJ));
        Field(SaveKeys.ValueK, () => d.valueK = Int(SaveKeys.ValueK));
        Field(SaveKeys.Multiplier, () => d.SetMultiplier(PersistentDataSerialization.GetFloat(SaveKeys.Multiplier)));
        Field(SaveKeys.FlagD, () => d.flagD = Flag(SaveKeys.FlagD));
        Field(SaveKeys.FlagG, () => d.flagG = Flag(SaveKeys.FlagG));
        Field(SaveKeys.WalletBalanceA, () => d.walletBalanceA = Balance(SaveKeys.WalletBalanceA));
        Field(SaveKeys.WalletBalanceB, () => d.walletBalanceB = Balance(SaveKeys.WalletBalanceB));
        Field(SaveKeys.FlagH, () => d.flagH = Flag(SaveKeys.FlagH));
        Json(SaveKeys.IntArrayA, ref d.intArrayA);
        Json(SaveKeys.IntArrayBLegacy, ref d.intArrayB);
        Json(SaveKeys.CollectionF, ref d.collectionF);
        Field(SaveKeys.TimedFlag, () => d.timedFlag = Flag(SaveKeys.TimedFlag));
        Date(SaveKeys.TimedFlagDate, ref d.timedFlagDate);
        Field(SaveKeys.ValueL, () => d.valueL = Int(SaveKeys.ValueL));
        Json(SaveKeys.FlagTableA, ref d.flagTableA);
        Json(SaveKeys.TableV, ref d.tableV);
        Json(SaveKeys.StringListW, ref d.stringListW);
        Json(SaveKeys.StringListX, ref d.stringListX);
        Json(SaveKeys.ListG, ref d.listG);
        Json(SaveKeys.ListH, ref d.listH);
        Json(SaveKeys.RecordI, ref d.recordI);
        Date(SaveKeys.DailyDate, ref d.dailyDate);
        Field(SaveKeys.DailyValueA, () => d.dailyValueA = Int(SaveKeys.DailyValueA));
        Field(SaveKeys.DailyValueB, () => d.dailyValueB = Int(SaveKeys.DailyValueB));
        Field(SaveKeys.TextA, () => d.textA = Text(SaveKeys.TextA));
        Field(SaveKeys.DailyValueC, () => d.dailyValueC = Int(SaveKeys.DailyValueC));
        Json(SaveKeys.MissionListM, ref d.missionListM);
        Json(SaveKeys.StringListK, ref d.stringListK);
        Json(SaveKeys.StringListL, ref d.stringListL);
        Json(SaveKeys.StringListN, ref d.stringListN);
        Json(SaveKeys.StringListO, ref d.stringListO);
        Json(SaveKeys.MissionListR, ref d.missionListR);
        Json(SaveKeys.StringListAA, ref d.stringListAA);
        Field(SaveKeys.ValueO, () => d.valueO = Int(SaveKeys.ValueO));
        Json(SaveKeys.TutorialStageNames, ref d.tutorialStageNames);
        Json(SaveKeys.ShownHintIds, ref d.shownHintIds);
        Json(SaveKeys.CountedEntries, ref d.countedEntries);
        Json(SaveKeys.StringListAB, ref d.stringListAB);
        Field(SaveKeys.FlagP, () =>
        {
            string text = Text(SaveKeys.FlagP);
            if (!string.IsNullOrEmpty(text))
                d.flagP = bool.Parse(text);
        });
        Json(SaveKeys.StringListAC, ref d.stringListAC);
        Json(SaveKeys.StringListAD, ref d.stringListAD);
        Json(SaveKeys.StringListB, ref d.stringListB);
        Json(SaveKeys.StringListC, ref d.stringListC);
        Field(SaveKeys.TimedRewardIds, LoadTimedRewards);
        Json(SaveKeys.StringListA, ref d.stringListA);
        Field(SaveKeys.ValueB, () => d.valueB = Int(SaveKeys.ValueB));
        Date(SaveKeys.DateC, ref d.dateC);
        Json(SaveKeys.StringListE, ref d.stringListE);
        Date(SaveKeys.DateA, ref d.dateA);
        Field(SaveKeys.NotifiedValue, () => d.SetFlagAndNotify(Int(SaveKeys.NotifiedValue)));
        Field(SaveKeys.ProfileText, () => d.SetProfileText(Text(SaveKeys.ProfileText)));
        Json(SaveKeys.StringListAE, ref d.stringListAE);
        Json(SaveKeys.StringListD, ref d.stringListD);
        Date(SaveKeys.SaveTime, ref d.lastSaveTime);
        Json(SaveKeys.ListQ, ref d.listQ);
        Json(SaveKeys.StringListP, ref d.stringListP);
        Json(SaveKeys.OwnedCatalogIds, ref d.ownedCatalogIds);
        Json(SaveKeys.ListT, ref d.listT);
        Json(SaveKeys.DefinitionFlags, ref d.definitionFlags);
        Field(SaveKeys.ProfileCounter, () => d.profileCounter = Int(SaveKeys.ProfileCounter));
        Date(SaveKeys.FirstRunTime, ref d.firstRunTime);
        Field(SaveKeys.ValueI, () => d.valueI = Int(SaveKeys.ValueI));
        Json(SaveKeys.StringListY, ref d.stringListY);
        Json(SaveKeys.StringListZ, ref d.stringListZ);
        LoadProgressFields(d);
    }

    static void LoadTimedRewards()
    {
        string ids = Text(SaveKeys.TimedRewardIds);
        string times = Text(SaveKeys.TimedRewardTimes);
        if (string.IsNullOrEmpty(ids) || string.IsNullOrEmpty(times))
            return;
        string[] rewardIds = JsonConvert.DeserializeObject<string[]>(ids);
        DateTime[] rewardTimes = JsonConvert.DeserializeObject<DateTime[]>(times);
        if (rewardIds == null || rewardTimes == null)
            throw new FormatException("the stored value is null");
        if (TimedRewardManager.Exists)
            TimedRewardManager.Instance.StartRestore(TimedRewardManager.Instance, rewardIds, rewardTimes);
    }

    static void ApplyDefaults(bool hasSave)
    {
        PlayerSaveData d = Data;
        IGameConfig config = FoundationServices.Config;
        // Only a first start gets the starting amounts, never on top of a loaded balance.
        if (!hasSave)
        {
            d.SetCounterA(StartingBalance(config, "start_counter_a"));
            d.SetCounterB(StartingBalance(config, "start_counter_b"));
            d.walletBalanceA = PlainConfigInt(config, "start_wallet_a");
            d.walletBalanceB = PlainConfigInt(config, "start_wallet_b");
            d.firstRunTime = GameClock.Now();
        }
        IGameDataTables tables = FoundationServices.DataTables;
        if (tables != null)
        {
            foreach (string id in tables.GetTableEntries(0))
            {
                string definition = tables.TryGetEntryId(0, id);
                if (definition == null || !tables.IsGrantedByDefault(0, id))
                    continue;
                d.AddItemVariant(0, definition, PlayerSaveData.DefaultVariantId, false, true, false);
                EventBus.Broadcast(DefaultItemGrantedEvent, definition);
            }
        }
        for (int category = 0; category < 2; ++category)
        {
            string defaultId = PlayerSaveData.DefaultItemIds[category];
            d.AddItemVariant(category, defaultId, PlayerSaveData.DefaultVariantId, false, true, false);
            if (d.selectedItemIds[category] == null)
                d.selectedItemIds[category] = defaultId;
            string replaced = d.ReplaceUnknownSelection(category, tables);
            if (replaced != null)
                Debug.LogWarning("Save: " + replaced);
        }
    }

    public const string DefaultItemGrantedEvent = "DefaultItemGranted";

    // The configuration keeps the first run's balances scrambled with the current scheme.
    static int StartingBalance(IGameConfig config, string key)
    {
        int value = PlainConfigInt(config, key);
        SavedValueScrambler.UnscrambleIntWithScheme(ref value, SavedValueScrambler.GetCurrentScheme());
        return value;
    }

    static int PlainConfigInt(IGameConfig config, string key)
    {
        int value;
        return config != null && config.TryGetInt(key, out value, 0) ? value : 0;
    }

    public static void LoadOptions()
    {
        OptionsRecord o = Options;
        o.optionsStored = Int(SaveKeys.OptionsStored) == 1;
        if (o.optionsStored)
        {
            o.SetOptionA(Int(SaveKeys.MusicOption));
            o.SetOptionB(Int(SaveKeys.SoundOption));
            o.optionC = Int(SaveKeys.OptionC);
            o.optionD = Int(SaveKeys.OptionD);
        }
        else
        {
            o.SetOptionA(1);
            o.SetOptionB(1);
            o.optionC = 0;
            o.optionD = 0;
        }
    }

    // --- Readers.

    static void Field(string key, Action read)
    {
        try
        {
            read();
        }
        catch (Exception e)
        {
            Debug.LogError("Save: the stored value of " + key + " could not be read and is skipped: " + e.Message);
        }
    }

    static int Int(string key)
    {
        return PersistentDataSerialization.GetInt(key);
    }

    // A balance is never negative: a stored one that is reads as damaged
    // (the field keeps its initial value).
    static int Balance(string key)
    {
        int value = Int(key);
        if (value < 0)
            throw new FormatException("a balance cannot be negative (" + value + ")");
        return value;
    }

    static string Text(string key)
    {
        return PersistentDataSerialization.GetString(key);
    }

    static bool Flag(string key)
    {
        return Int(key) == 1;
    }

    static void Json<T>(string key, ref T field)
    {
        T value = field;
        Field(key, () =>
        {
            string text = Text(key);
            if (string.IsNullOrEmpty(text))
                return;
            T read = JsonConvert.DeserializeObject<T>(text);
            // A stored null (or "") would leave the game a null collection.
            if (read == null)
                throw new FormatException("the stored value is null");
            value = read;
        });
        field = value;
    }

    static void Date(string key, ref DateTime field)
    {
        DateTime value = field;
        Field(key, () =>
        {
            string text = Text(key);
            if (string.IsNullOrEmpty(text))
                return;
            DateTime parsed;
            if (SaveDates.TryParse(text, out parsed))
                value = parsed;
            else
                Debug.LogError("Save: the date of " + key + " could not be read and is skipped");
        });
        field = value;
    }
}
