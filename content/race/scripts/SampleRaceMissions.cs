using System.Collections.Generic;
using System.Globalization;
using OrvexEngine;

namespace Sample
{
    // Beside the race's general mission manager: once the race session has
    // entered the race's missions (its catalogue race's group, the day's
    // slots or the level's own group) and woken the HUD's mission bar, this
    // logs them and what the bar shows, for the tests.
    public sealed class SampleRaceMissions : MonoBehaviour
    {
        public GameObject missionBar;

        // Before the session's start, which may enter them at once.
        public void Awake()
        {
            EventBus.AddListener(RaceSession.MissionsStartedEvent, this, payload => OnMissionsStarted(payload.Get<string>(0)));
        }

        void OnMissionsStarted(string kind)
        {
            GeneralMissionManager missions = GeneralMissionManager.Instance;
            // The day's missions entered now, or kept from the save's start.
            if (kind == "daily" || (kind == "kept" && string.IsNullOrEmpty(missions.CurrentGroupId)))
            {
                Debug.Log("sample-race daily missions " + Describe(missions));
                EventBus.AddListener(RaceSession.ResultsEvent, this, payload =>
                    Debug.Log("sample-race daily missions at the results " + Describe(missions)));
            }
            else if (kind == "group" && missions.ActiveMissionIds.Count > 0)
                Debug.Log("sample-race mission group " + Describe(missions));
            SayMissionBar();
        }

        void SayMissionBar()
        {
            if (missionBar == null || !missionBar.activeInHierarchy)
                return;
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
