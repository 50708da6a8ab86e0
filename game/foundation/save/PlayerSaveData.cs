using System;
using System.Collections.Generic;

// All of the player's progress, as one record. A plain holder: a few setters
// announce their change on the event bus; callers save with SaveManager.Save.
// Which fields are stored, and how, is SaveManager's business.
public sealed partial class PlayerSaveData
{
    public const string CounterAChangedEvent = "CounterAChanged";
    public const string CounterBChangedEvent = "CounterBChanged";
    public const string MultiplierChangedEvent = "MultiplierChanged";
    public const string NotifiedValueEvent = "NotifiedValueChanged";
    public const string ProgressPointsEvent = "ProgressPointsChanged";
    public const string RankChangedEvent = "RankChanged";
    public const string DefaultSelectionName = "classic";
    // The perk stat that adds to the reward multiplier.
    const int MultiplierStat = 25;

    public string[] selectedItemIds = new string[2];
    public string selectionName;
    public List<string> stringListA = new List<string>();
    public List<string> stringListB = new List<string>();
    public List<string> stringListC = new List<string>();
    public List<string> ownedCatalogIds = new List<string>();
    public List<string> stringListD = new List<string>();
    public List<OwnedItemRecord>[] ownedItems = { new List<OwnedItemRecord>(), new List<OwnedItemRecord>() };
    public int[] intArrayA = new int[10];
    public int[] intArrayB = new int[5];
    public Dictionary<string, int> sessionTable = new Dictionary<string, int>();
    public List<string> stringListE = new List<string>();
    public Dictionary<string, int> collectionF = new Dictionary<string, int>();
    public Dictionary<string, bool> flagTableA = new Dictionary<string, bool>();
    public Dictionary<string, float> statistics = new Dictionary<string, float>();
    public string textA;
    public List<string> listG = new List<string>();
    public List<string> listH = new List<string>();
    public SavedLevelRecord recordI = new SavedLevelRecord();
    public List<string> sessionListJ = new List<string>();
    public List<string> stringListK = new List<string>();
    public List<string> stringListL = new List<string>();
    public List<string> missionListM = new List<string>();
    public List<string> stringListN = new List<string>();
    public List<string> stringListO = new List<string>();
    public List<string> stringListP = new List<string>();
    public List<string> listQ = new List<string>();
    public List<string> missionListR = new List<string>();
    public List<string> tutorialStageNames = new List<string>();
    // The hints shown to the player, each once.
    public List<string> shownHintIds = new List<string>();
    public List<string> listT = new List<string>();
    public Dictionary<string, CountedItemEntry> countedEntries = new Dictionary<string, CountedItemEntry>();
    public object sessionValueU;
    public Dictionary<string, int> tableV = new Dictionary<string, int>();
    public List<string> stringListW = new List<string>();
    public List<string> stringListX = new List<string>();
    public List<string> stringListY = new List<string>();
    public List<string> stringListZ = new List<string>();
    public string previousDataVersion = string.Empty;
    public List<string> stringListAA = new List<string>();
    public string profileText;
    public Dictionary<string, bool> definitionFlags = new Dictionary<string, bool>();
    public List<string> stringListAB = new List<string>();
    public List<string> stringListAC = new List<string>();
    public List<string> stringListAD = new List<string>();
    public List<string> stringListAE = new List<string>();
    public int counterA;
    public int counterB;
    public float multiplier = 1.0f;
    public DateTime dateA = new DateTime(0);
    public TimeSpan oneDay = TimeSpan.FromDays(1);
    public int valueB;
    public DateTime dateC = new DateTime(0);
    public bool timedFlag;
    public DateTime timedFlagDate = new DateTime(0);
    public bool flagD;
    public bool flagE, flagF;
    public bool flagG;
    public bool flagH;
    public int valueI, valueJ, valueK, valueL;
    public DateTime dailyDate = DateTime.MinValue;
    public DateTime dateM = DateTime.MinValue;
    public DateTime dateN = DateTime.MaxValue;
    public int dailyValueA, dailyValueB, dailyValueC;
    public DateTime lastSaveTime = GameClock.Now();
    public DateTime firstRunTime = new DateTime(0);
    public int profileCounter;
    public int notifiedValue;
    public int walletBalanceA;
    public int walletBalanceB;
    public int progressPoints;
    public int rank = 1;
    public int valueO;
    public bool flagP;

    public string GetSelectionNameOrDefault()
    {
        return string.IsNullOrEmpty(selectionName) ? DefaultSelectionName : selectionName;
    }

    public void SetCounterA(int value)
    {
        counterA = value;
        EventBus.Broadcast(CounterAChangedEvent, value);
    }

    public void SetCounterB(int value)
    {
        counterB = value;
        EventBus.Broadcast(CounterBChangedEvent, value);
    }

    public void SetMultiplier(float value)
    {
        multiplier = Math.Max(value, 1.0f);
        EventBus.Broadcast(MultiplierChangedEvent, multiplier);
    }

    public float GetEffectiveMultiplier()
    {
        IGameDataTables tables = FoundationServices.DataTables;
        return multiplier + (tables != null ? tables.GetActiveStatValue(MultiplierStat) : 0f);
    }

    public static int GetMultiplierPercent()
    {
        return (int)Math.Round((SaveManager.Data.GetEffectiveMultiplier() - 1f) * 100f, MidpointRounding.ToEven) + 100;
    }

    public void SetProfileText(string text)
    {
        if (!string.Equals(text, profileText, StringComparison.Ordinal))
            profileCounter = 0;
        profileText = text;
    }

    public void SetFlagAndNotify(int value)
    {
        notifiedValue = value;
        EventBus.Broadcast(NotifiedValueEvent);
    }

    public int GetCappedProgressPoints()
    {
        IRankTable ranks = FoundationServices.Ranks;
        return ranks != null ? Math.Min(progressPoints, ranks.GetMaxRankPoints()) : progressPoints;
    }

    public void SetProgressPoints(int points)
    {
        int old = progressPoints;
        progressPoints = points;
        int capped = GetCappedProgressPoints();
        EventBus.Broadcast(ProgressPointsEvent, old, capped);
        IRankTable ranks = FoundationServices.Ranks;
        if (ranks != null && ranks.IsReady)
            SetRank(ranks.GetRankForPoints(capped));
    }

    public void SetRank(int value)
    {
        if (value == rank)
            return;
        int old = rank;
        rank = value;
        if (old != 0)
            EventBus.Broadcast(RankChangedEvent, old, value);
    }

    public void ResetRankProgress()
    {
        progressPoints = 0;
        rank = 1;
    }

    public bool ContainsInStringListO(string text)
    {
        foreach (string entry in stringListO)
            if (string.Equals(entry, text, StringComparison.Ordinal))
                return true;
        return false;
    }

    public int GetSessionTableValue(string key)
    {
        int value;
        return sessionTable.TryGetValue(key, out value) ? value : 0;
    }

    public void SetSessionTableValue(string key, int value)
    {
        sessionTable[key] = value;
        SaveManager.Save();
    }

    public int GetStringListCCount()
    {
        return stringListC.Count;
    }

    public int SumOfCounts()
    {
        int sum = 0;
        foreach (CountedItemEntry entry in countedEntries.Values)
            sum += entry.count;
        return sum;
    }
}
