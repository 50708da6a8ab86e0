using System.Collections.Generic;
using System.Globalization;
using OrvexEngine;

namespace Sample
{
    // Beside the game's mission cards on "Popups/Missions": opening them
    // enters the day's missions (the manager fills its slots once, which
    // the game leaves to the screen that first shows them) and logs what the
    // slots hold, for the tests.
    public sealed class SampleMissionsLog : MonoBehaviour
    {
        public void Awake()
        {
            string shown = "no mission manager";
            if (GeneralMissionManager.Exists)
            {
                GeneralMissionManager missions = GeneralMissionManager.Instance;
                if (missions.ActiveMissionIds.Count == 0)
                    missions.FillSlots();
                shown = Describe(missions.GetActiveProgress());
            }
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
