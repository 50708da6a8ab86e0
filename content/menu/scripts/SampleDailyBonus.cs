using OrvexEngine;

namespace Sample
{
    // Beside the game's daily bonus panel on "Popups/DailyBonus": the day's
    // free bonus (`daily_bonus_amount` of the game's configuration) is
    // offered while the save's last claim is not of today; the panel's claim
    // button takes it through the panel's free claim, which the game leaves
    // to the content that offers it. Logs the panel and the claim.
    public sealed class SampleDailyBonus : MonoBehaviour
    {
        public const string OfferKey = "daily_bonus_offer";
        public MenuButton claimButton;

        // Taken today already: the date of the last claim is today's.
        public static bool TakenToday()
        {
            return SaveManager.Data.freeBonusClaimTime.Date == GameClock.Now().Date;
        }

        public void Awake()
        {
            DailyBonusPanel bonus = GetComponent<DailyBonusPanel>();
            bool taken = TakenToday();
            if (bonus.claimImage != null)
            {
                bonus.claimImage.SetKey(taken ? DailyBonusPanel.ClaimedKey : OfferKey);
                int amount;
                GameConfig.TryGetInt(DailyBonusPanel.AmountConfigKey, out amount, 0);
                bonus.claimImage.AddReplacement(LocalizedTemplateText.ValuePlaceholder, LocalizedTemplateText.FormatNumber(amount));
            }
            if (claimButton != null)
            {
                claimButton.gameObject.SetActive(!taken);
                claimButton.onFire = b => Take(bonus);
            }
            Debug.Log(SampleBoot.Prefix + " panel daily bonus opened, " + (taken ? "taken today" : "offered") + ", " +
                      SaveManager.Data.counterA + " coins");
        }

        void Take(DailyBonusPanel bonus)
        {
            if (TakenToday())
                return;
            claimButton.gameObject.SetActive(false);
            bonus.ClaimFree();
            Debug.Log(SampleBoot.Prefix + " daily bonus taken, " + SaveManager.Data.counterA + " coins");
        }
    }
}
