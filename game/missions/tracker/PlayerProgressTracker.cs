using System;
using System.Collections;
using System.Collections.Generic;
using Newtonsoft.Json.Linq;
using OrvexEngine;

// Owns the mission table: waits for the start-up loading, parses the table
// from the player preferences into its lists and turns points into ranks.
// The statistic operations and the look-ups are in PlayerProgressTrackerStats.cs.
// Other areas call GetRankForPoints and GetMaxRankPoints also as the mission
// manager's; they are these.
public sealed partial class PlayerProgressTracker : SingletonBehaviour<PlayerProgressTracker>, IRankTable
{
    public const string TableKey = "mission_table";

    List<int> rankThresholds = new List<int>();
    List<MissionReward> rankRewards = new List<MissionReward>();
    MissionReward extraRankReward;
    List<int> kindValues = new List<int>();
    List<MissionGroup> missionGroups = new List<MissionGroup>();
    Dictionary<int, List<MissionData>> missionsByKey = new Dictionary<int, List<MissionData>>();
    List<MissionSet> missionSets = new List<MissionSet>();
    List<AchievementData> achievements = new List<AchievementData>();
    List<MissionData> missions = new List<MissionData>();
    List<int> extraValues = new List<int>();
    List<MissionTemplate> missionTemplates = new List<MissionTemplate>();
    Dictionary<string, MissionData> missionsById = new Dictionary<string, MissionData>();
    readonly int kindCount = Enum.GetValues(typeof(ProgressKind)).Length;
    bool isLoaded;
    bool initialised;

    public bool IsLoaded
    {
        get { return isLoaded; }
    }

    bool IRankTable.IsReady
    {
        get { return isLoaded; }
    }

    public MissionReward ExtraRankReward
    {
        get { return extraRankReward; }
    }

    public override void Start()
    {
        base.Start();
        StartCoroutine(WaitForStartup());
    }

    IEnumerator WaitForStartup()
    {
        while (MissionServices.StartupReady == null || !MissionServices.StartupReady())
            yield return null;
        Initialise();
    }

    public override void OnDestroy()
    {
        EventBus.RemoveListenersOf(this);
        if (ReferenceEquals(FoundationServices.Ranks, this))
            FoundationServices.Ranks = null;
        base.OnDestroy();
    }

    // --- Ranks.

    public int GetRankForPoints(int points)
    {
        int rank = 0;
        for (int i = 0; i < rankThresholds.Count; ++i)
            if (rankThresholds[i] <= points)
                rank = i;
        return rank;
    }

    public int GetMaxRankPoints()
    {
        return rankThresholds.Count > 0 ? rankThresholds[rankThresholds.Count - 1] : 0;
    }

    public int GetRankThreshold(int rank)
    {
        int count = rankThresholds.Count;
        if (rank < count)
            return rankThresholds[rank];
        if (count < 2)
            return 0;
        int last = rankThresholds[count - 1];
        return last + (last - rankThresholds[count - 2]) * (rank - count + 1);
    }

    public int GetPointsIntoRank(int points)
    {
        return points - GetRankThreshold(GetRankForPoints(points));
    }

    public MissionReward GetRankReward(int rank)
    {
        if (rankRewards.Count == 0)
            return null;
        int index = Math.Max(rank - 1, 0);
        return rankRewards[Math.Min(index, rankRewards.Count - 1)];
    }

    public int GetKindValue(int kind)
    {
        return kindValues[kind];
    }

    public List<MissionData> GetMissionsForKey(int key)
    {
        List<MissionData> list;
        return missionsByKey.TryGetValue(key, out list) ? list : null;
    }

    public MissionData FindGroupMission(string id)
    {
        MissionData mission;
        return id != null && missionsById.TryGetValue(id, out mission) ? mission : null;
    }

    // --- Loading.

    // Runs once: the rank table of the save becomes this tracker, then the
    // table is loaded. A table that cannot be loaded logs one error; the steps
    // done keep their results and the tracker stays not loaded.
    public void Initialise()
    {
        if (initialised)
            return;
        initialised = true;
        FoundationServices.Ranks = this;
        bool? loaded = RunOnTable("loaded", LoadTable);
        isLoaded = loaded != false;
        if (isLoaded)
            RegisterRaceHandlers();
    }

    // Re-reads the stored table and reloads only the mission groups.
    public void ReloadMissionGroups()
    {
        if (RunOnTable("reloaded", LoadGroups) == true && GeneralMissionManager.Exists)
            GeneralMissionManager.Instance.OnTablesReloaded();
    }

    // Parses the stored table and runs the load on it. Null without a table,
    // false when the load failed part way; both are logged once.
    static bool? RunOnTable(string what, Action<JToken> load)
    {
        string text = GameUtility.GetPrefString(TableKey);
        if (string.IsNullOrEmpty(text))
        {
            Debug.LogError("PlayerProgressTracker: no mission table \"" + TableKey + "\"; nothing " + what);
            return null;
        }
        try
        {
            load(JToken.Parse(text));
            return true;
        }
        catch (Exception e)
        {
            Debug.LogError("PlayerProgressTracker: the mission table cannot be " + what + ": " + e.Message);
            return false;
        }
    }

    void LoadTable(JToken root)
    {
        rankThresholds.Clear();
        ForEach(root, "ranks", node => rankThresholds.Add(DataDocument.ToInt(node)));

        rankRewards.Clear();
        ForEach(root, "rank_rewards", node =>
        {
            JToken reward = MissionNode.Child(node, MissionKeys.Reward);
            if (MissionNode.IsPresent(reward))
                rankRewards.Add(new MissionReward(reward));
        });
        JToken extra = MissionNode.Child(root, "extra_rank_reward");
        if (MissionNode.IsPresent(extra))
            extraRankReward = new MissionReward(extra);

        kindValues.Clear();
        for (int i = 0; i < kindCount; ++i)
            kindValues.Add(0);
        ForEach(root, "kind_values", node =>
        {
            JToken kind = MissionNode.Child(node, MissionKeys.Kind);
            if (!MissionNode.IsPresent(kind))
                return;
            int index = (int)MissionNode.ParseMember<ProgressKind>(MissionNode.Text(kind));
            if (MissionNode.IsPresent(MissionNode.Child(node, "amount")))
                kindValues[index] = MissionNode.Int(node, "amount");
        });

        PriceCatalogue prices = PriceCatalogue.Instance;
        prices.ClearTableA();
        ForEach(root, "prices_a", node => prices.AddToTableA(MissionNode.Text(node, "item"), MissionNode.Int(node, "amount")));
        prices.ClearTableB();
        ForEach(root, "prices_b", node => prices.AddToTableB(MissionNode.Text(node, "price"), MissionNode.Int(node, "amount")));

        ForEach(root, "statistics", node => SaveManager.EnsureStat(MissionNode.Text(node)));

        LoadGroups(root);

        achievements.Clear();
        ForEach(root, "achievements", node => achievements.Add(new AchievementData(node)));

        if (Tutorial.Current != null && Tutorial.Current.enabled)
        {
            missionTemplates.Clear();
            ForEach(root, "templates", node => missionTemplates.Add(new MissionTemplate(node)));
        }

        JToken refresh = MissionNode.Child(root, "refresh");
        if (refresh is JContainer && ((JContainer)refresh).Count > 0)
        {
            TimeSpan time = new TimeSpan(MissionNode.Int(refresh, "hours"), MissionNode.Int(refresh, "minutes"),
                                         MissionNode.Int(refresh, "seconds"));
            SaveManager.Data.refreshPeriod = TimeSpan.FromDays(1) + time;
        }

        // The plain list, the daily slots' candidates by slot number, the
        // mission sets and the extra values.
        missions.Clear();
        ForEach(root, "missions", node => missions.Add(new MissionData(node, null)));
        missionsByKey.Clear();
        var slots = MissionNode.Child(root, "daily_slots") as JObject;
        if (slots != null)
            foreach (KeyValuePair<string, JToken> slot in slots)
            {
                var list = new List<MissionData>();
                ForEach(slot.Value, node => list.Add(new MissionData(node, null)));
                missionsByKey[int.Parse(slot.Key, System.Globalization.CultureInfo.InvariantCulture)] = list;
            }
        missionSets.Clear();
        ForEach(root, "mission_sets", node => missionSets.Add(new MissionSet(node)));
        extraValues.Clear();
        ForEach(root, "extra_values", node => extraValues.Add(DataDocument.ToInt(node)));

        JToken daily = MissionNode.Child(root, DailyClock.ScheduleKey);
        if (DailyClock.Exists && MissionNode.IsPresent(daily))
            DailyClock.Instance.LoadSchedule(daily);
        LoadTimedRewards(root);

        LoadOwnables(root);
    }

    void LoadGroups(JToken root)
    {
        missionGroups.Clear();
        missionsById.Clear();
        ForEach(root, "groups", node =>
        {
            var group = new MissionGroup(node);
            missionGroups.Add(group);
            foreach (MissionData mission in group.Missions)
            {
                if (mission.Id == null || missionsById.ContainsKey(mission.Id))
                    throw new MissionTableException("duplicate mission id \"" + mission.Id + "\"");
                missionsById.Add(mission.Id, mission);
            }
        });
    }

    static void ForEach(JToken root, string key, Action<JToken> read)
    {
        ForEach(MissionNode.Child(root, key), read);
    }

    static void ForEach(JToken array, Action<JToken> read)
    {
        var items = array as JArray;
        if (items == null)
            return;
        foreach (JToken node in items)
            read(node);
    }
}
