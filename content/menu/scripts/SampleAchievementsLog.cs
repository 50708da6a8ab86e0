using System.Collections.Generic;
using OrvexEngine;

namespace Sample
{
    // Beside the game's achievement list on "Popups/Achievements": logs its
    // slots once the list has made them, and the claims and coins when it
    // closes, for the tests.
    public sealed class SampleAchievementsLog : MonoBehaviour
    {
        bool logged;

        public void LateUpdate()
        {
            if (logged)
                return;
            logged = true;
            var shown = new List<string>();
            foreach (AchievementSlot slot in GetComponent<AchievementListScreen>().slots)
                if (slot != null)
                    shown.Add(slot.achievementId + " " + slot.State.ToString().ToLowerInvariant());
            Debug.Log(SampleBoot.Prefix + " panel achievements opened: " + string.Join(", ", shown.ToArray()));
        }

        public void OnDestroy()
        {
            Debug.Log(SampleBoot.Prefix + " panel achievements closed, " + SaveManager.Data.claimedAchievementIds.Count + " claimed, " +
                      SaveManager.Data.counterA + " coins");
        }
    }
}
