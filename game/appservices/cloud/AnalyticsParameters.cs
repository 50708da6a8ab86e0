using System;
using System.Collections.Generic;
using OrvexEngine;

// The parameter groups of the analytics events. Values other areas own come
// through the fact slot (the save data and the race by default); a missing
// value gives its default (0 or the empty text).
public class AnalyticsParameters
{
    public const string SessionCountKey = "session_count";
    public const string EditorBuild = "development";
    public const string ReleaseBuild = "release";

    // Named facts of the save, the run and the progress, by parameter key.
    public Func<string, string> Fact = AnalyticsFacts.Read;
    public Func<int> TutorialStage = () => Tutorial.Current != null ? Tutorial.Current.stage : Tutorial.FinalStage;
    public Func<bool> DevelopmentBuild = () => Application.platform == 0 || Application.platform == 7 || Debug.isDebugBuild;

    void Facts(Dictionary<string, string> map, params string[] keys)
    {
        foreach (string key in keys)
            map[key] = Fact(key) ?? string.Empty;
    }

    public virtual void AddCommon(Dictionary<string, string> map)
    {
        map[SessionCountKey] = PlayerPrefs.GetInt(SessionCountKey, 0).ToString();
        map["segment"] = string.Empty;
        map["build"] = DevelopmentBuild() ? EditorBuild : ReleaseBuild;
    }

    public void AddPlayer(Dictionary<string, string> map) { Facts(map, "character", "player_level"); }
    public void AddSelectedItem(Dictionary<string, string> map) { Facts(map, "item", "item_level_1", "item_level_2", "item_level_0"); }
    public void AddProgress(Dictionary<string, string> map) { Facts(map, "progress", "progress_data", "race_state", "run_data"); }
    public void AddTutorial(Dictionary<string, string> map) { map["tutorial_stage"] = TutorialStage().ToString(); }
    public void AddRunFlags(Dictionary<string, string> map) { Facts(map, "run_flag_a", "run_flag_b"); }

    public void AddRunSummary(Dictionary<string, string> map)
    {
        Facts(map, "distance", "coins", "pickups", "crashes", "jumps", "boosts", "opponents", "lane", "track",
              "mode", "elapsed");
    }

    public void AddRunNames(Dictionary<string, string> map)
    {
        Facts(map, "run_name", "run_track");
        map["run_extra"] = string.Empty;
    }

    public void AddEmptyPair(Dictionary<string, string> map)
    {
        map["empty_a"] = string.Empty;
        map["empty_b"] = string.Empty;
    }

    public void AddSaveTotals(Dictionary<string, string> map) { Facts(map, "total_coins", "total_gems"); }

    public void AddPurchaseContext(Dictionary<string, string> map)
    {
        string context = Fact("purchase_context") ?? string.Empty;
        map["purchase_context"] = context;
        Debug.Log("Analytics: purchase context " + context);
    }
}

