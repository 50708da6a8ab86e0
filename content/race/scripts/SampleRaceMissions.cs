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
    public sealed class SampleRaceMissions : MonoBehaviour
    {
        public void Start()
        {
            StartCoroutine(EnterDailyMissions());
        }

        IEnumerator EnterDailyMissions()
        {
            while (!GeneralMissionManager.Exists || !GeneralMissionManager.Instance.IsInitialised)
                yield return null;
            GeneralMissionManager missions = GeneralMissionManager.Instance;
            if (missions.ActiveMissionIds.Count > 0 || PlayerProgressTracker.Instance.GetMissionsForKey(1) == null)
                yield break;
            missions.FillSlots();
            Debug.Log("sample-race daily missions " + Describe(missions));
            EventBus.AddListener(RaceSession.ResultsEvent, this, payload =>
                Debug.Log("sample-race daily missions at the results " + Describe(missions)));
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
