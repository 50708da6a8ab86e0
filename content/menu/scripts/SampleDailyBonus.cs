using System;
using OrvexEngine;

namespace Sample
{
    // Beside the game's daily bonus panel on "Popups/DailyBonus": logs the
    // panel opened, whether today's bonus was offered or taken already, and
    // the claim when it is taken, with the coins, for the tests.
    public sealed class SampleDailyBonus : MonoBehaviour
    {
        DateTime claimed;

        public void Awake()
        {
            claimed = SaveManager.Data.freeBonusClaimTime;
            bool taken = !DailyBonusPanel.IsDue(GameClock.Now());
            Debug.Log(SampleBoot.Prefix + " panel daily bonus opened, " + (taken ? "taken today" : "offered") + ", " +
                      SaveManager.Data.counterA + " coins");
        }

        public void LateUpdate()
        {
            if (SaveManager.Data.freeBonusClaimTime == claimed)
                return;
            claimed = SaveManager.Data.freeBonusClaimTime;
            Debug.Log(SampleBoot.Prefix + " daily bonus taken, " + SaveManager.Data.counterA + " coins");
        }
    }
}
