using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using OrvexEngine;

namespace Sample
{
    // Beside the race's general mission manager: once the manager has
    // started it enters the daily missions (the slots the menu shows), so
    // the race's statistics count for them; the race end writes what they
    // owe. A table without daily slots (the race run on its own) has none.
    // A race entered from the map plays its catalogue race's mission group.
    public sealed class SampleRaceMissions : MonoBehaviour
    {
        const string RaceGroup = "race_coins";
        public GameObject missionBar;
        public string missionBarFillSpeed = "2";

        public void Start()
        {
            StartCoroutine(EnterDailyMissions());
        }

        IEnumerator EnterDailyMissions()
        {
            while (!GeneralMissionManager.Exists || !GeneralMissionManager.Instance.IsInitialised)
                yield return null;
            GeneralMissionManager missions = GeneralMissionManager.Instance;
            bool dailySlots = PlayerProgressTracker.Instance.GetMissionsForKey(1) != null;
            if (missions.ActiveMissionIds.Count == 0)
                StartCatalogueGroup(missions);
            if (missions.ActiveMissionIds.Count == 0 && !dailySlots)
                StartRaceGroup(missions);
            if (missions.ActiveMissionIds.Count == 0 && dailySlots)
                EnterDailySlots(missions);
            ShowMissionBar();
        }

        void EnterDailySlots(GeneralMissionManager missions)
        {
            missions.FillSlots();
            Debug.Log("sample-race daily missions " + Describe(missions));
            EventBus.AddListener(RaceSession.ResultsEvent, this, payload =>
                Debug.Log("sample-race daily missions at the results " + Describe(missions)));
        }

        // A race entered from the map plays the mission group its catalogue
        // race names (the briefing's objectives).
        static void StartCatalogueGroup(GeneralMissionManager missions)
        {
            ContentDefinition race = ContentCatalog.Instance.GetCurrentDefinition();
            if (race == null || string.IsNullOrEmpty(race.MissionId))
                return;
            StartGroup(missions, race.MissionId);
        }

        // The race on its own plays its table's group, a coin, two and three.
        static void StartRaceGroup(GeneralMissionManager missions)
        {
            StartGroup(missions, RaceGroup);
        }

        static void StartGroup(GeneralMissionManager missions, string group)
        {
            if (PlayerProgressTracker.Instance.FindMissionGroup(group) == null)
                return;
            // The group is played with the selected rider, else the first owned.
            PlayerSaveData data = SaveManager.Data;
            OwnedItemRecord rider = data.GetSelectedItem(0);
            if (rider == null && data.ownedItems[0].Count > 0)
                rider = data.ownedItems[0][0];
            if (rider == null)
                return;
            missions.StartGroup(group, rider.id);
            Debug.Log("sample-race mission group " + Describe(missions));
        }

        // The bar finds the race's missions as it wakes, so it wakes now.
        void ShowMissionBar()
        {
            if (missionBar == null)
                return;
            GameConfig.AddIfAbsent(MissionProgressBar.MissionFillSpeedKey, missionBarFillSpeed);
            GameConfig.AddIfAbsent(MissionProgressBar.BonusFillSpeedKey, missionBarFillSpeed);
            missionBar.SetActive(true);
            var bar = missionBar.GetComponent<MissionProgressBar>();
            if (bar == null)
                return;
            bool shown = bar.missionsMatched && bar.statGroup != null && bar.statGroup.activeSelf;
            Debug.Log("sample-race mission bar " + (shown ? "shows " + bar.statKey : "hidden") + " targets " + BarTargets(bar));
            EventBus.AddListener(MissionProgressBar.ProgressChangedEvent, this, payload =>
                Debug.Log("sample-race mission bar fills " + BarFills(bar) + " frame " + Time.frameCount));
        }

        static string BarTargets(MissionProgressBar bar)
        {
            var targets = new List<string>();
            foreach (MissionBarSegment segment in bar.segments)
                targets.Add(segment.targetLabel != null ? segment.targetLabel.Key : "-");
            return string.Join(" ", targets.ToArray());
        }

        static string BarFills(MissionProgressBar bar)
        {
            var fills = new List<string>();
            foreach (MissionBarSegment segment in bar.segments)
                fills.Add(segment.targetFill.ToString("0.00", CultureInfo.InvariantCulture));
            return string.Join(" ", fills.ToArray());
        }

        static string Describe(GeneralMissionManager missions)
        {
            var shown = new List<string>();
            foreach (GeneralMissionManager.MissionProgress entry in missions.GetActiveProgress())
                if (entry != null && entry.Mission != null)
                    shown.Add(entry.Mission.Id + " " +
                              MissionTexts.Current(entry.Mission.Target, entry.Fraction).ToString(CultureInfo.InvariantCulture) + "/" +
                              LocalizedTemplateText.FormatNumber(entry.Mission.Target));
            return string.Join(", ", shown.ToArray());
        }

        public void OnDestroy()
        {
            EventBus.RemoveListenersOf(this);
        }
    }
}
