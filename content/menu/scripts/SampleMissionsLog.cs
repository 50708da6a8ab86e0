using System.Collections.Generic;
using System.Globalization;
using OrvexEngine;

namespace Sample
{
    // Beside the game's mission cards on "Popups/Missions": logs what the
    // day's slots hold when they open, for the tests (the race enters them).
    public sealed class SampleMissionsLog : MonoBehaviour
    {
        public void Awake()
        {
            string shown = "no mission manager";
            if (GeneralMissionManager.Exists)
                shown = Describe(GeneralMissionManager.Instance.GetActiveProgress());
            Debug.Log(SampleBoot.Prefix + " panel missions opened: " + shown);
        }

        public static string Describe(List<GeneralMissionManager.MissionProgress> entries)
        {
            var shown = new List<string>();
            foreach (GeneralMissionManager.MissionProgress entry in entries)
                if (entry != null && entry.Mission != null)
                    shown.Add(entry.Mission.Id + " " +
                              MissionTexts.Current(entry.Mission.Target, entry.Fraction).ToString(CultureInfo.InvariantCulture) + "/" +
                              LocalizedTemplateText.FormatNumber(entry.Mission.Target));
            return string.Join(", ", shown.ToArray());
        }
    }
}
