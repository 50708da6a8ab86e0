using System;
using System.Collections.Generic;
using OrvexEngine;

// Owns the player's saved state and the options, loads them at start and
// writes them back on request. Every value passes PersistentDataSerialization
// (hashed keys, scrambled values). Loading and saving are in
// SaveManagerLoad.cs and SaveManagerSave.cs.
public sealed partial class SaveManager : BaseBehaviour
{
    public const string DataVersionText = "1";

    static bool isLoaded;
    static PlayerSaveData data;
    static OptionsRecord options;

    public static PlayerSaveData Data
    {
        get
        {
            if (data == null)
                data = new PlayerSaveData();
            return data;
        }
        set { data = value; }
    }

    public static OptionsRecord Options
    {
        get
        {
            if (options == null)
                options = new OptionsRecord();
            return options;
        }
        set { options = value; }
    }

    public static bool IsLoaded
    {
        get { return isLoaded; }
    }

    public static void DeleteAllPrefs()
    {
        PlayerPrefs.DeleteAll();
    }

    public static void SetTimedFlag()
    {
        Data.timedFlag = true;
        Data.timedFlagDate = GameClock.Now();
    }

    // --- Statistics of the current run.

    public static bool EnsureStat(string name)
    {
        if (Data.statistics.ContainsKey(name))
            return true;
        Data.statistics[name] = 0f;
        return false;
    }

    public static void SetStat(string name, float value)
    {
        if (KnownStat(name))
            Data.statistics[name] = value;
    }

    public static void AddToStat(string name, float amount)
    {
        if (KnownStat(name))
            Data.statistics[name] += amount;
    }

    public static float GetStat(string name)
    {
        return KnownStat(name) ? Data.statistics[name] : 0f;
    }

    static bool KnownStat(string name)
    {
        if (Data.statistics.ContainsKey(name))
            return true;
        Debug.LogError("Statistics: no statistic named " + name + " in this run");
        return false;
    }
}
