using OrvexEngine;

namespace Sample
{
    // The menu's "Bonus" entry and the layout of the game's daily bonus
    // panel on its popup ("Popups/DailyBonus"): the day's free bonus, taken
    // at most once a calendar day (the save keeps when it was taken), then
    // the panel's claimed text; close.
    public sealed class SampleDailyBonusPanel : MonoBehaviour
    {
        public const string Popup = "DailyBonus";

        public static void AddEntry(Transform layout, float x, float y)
        {
            MenuButton entry = SampleWidgets.Button("bonus", layout, SampleTexts.Get("menu_bonus"), x, y, 70f, 36f,
                                                    SampleWidgets.Gold);
            entry.onFire = b => SampleMissions.Open(Popup);
        }

        // Taken today already: the date of the last claim is today's.
        public static bool TakenToday()
        {
            return SaveManager.Data.freeBonusClaimTime.Date == GameClock.Now().Date;
        }

        public void Awake()
        {
            DailyBonusPanel bonus = GetComponent<DailyBonusPanel>();
            Transform frame = transform;
            SampleWidgets.Backdrop(frame, 240f, 170f, SampleWidgets.Panel);
            SampleWidgets.Label("title", frame, SampleTexts.Get("daily_bonus_title"), 0f, 65f, 18, SampleWidgets.Gold);
            bonus.claimImage = SampleMissions.TemplateText("offer", frame, 0f, 25f, 14, Color.white);
            bool taken = TakenToday();
            bonus.claimImage.SetKey(taken ? DailyBonusPanel.ClaimedKey : "daily_bonus_offer");
            int amount;
            GameConfig.TryGetInt(DailyBonusPanel.AmountConfigKey, out amount, 0);
            bonus.claimImage.AddReplacement(LocalizedTemplateText.ValuePlaceholder, LocalizedTemplateText.FormatNumber(amount));
            MenuButton claim = SampleWidgets.Button("claim", frame, SampleTexts.Get("daily_bonus_claim"), 0f, -20f, 110f, 30f,
                                                    SampleWidgets.Go);
            claim.onFire = b =>
            {
                if (TakenToday())
                    return;
                claim.gameObject.SetActive(false);
                bonus.ClaimFree();
                Debug.Log(SampleBoot.Prefix + " daily bonus taken, " + SaveManager.Data.counterA + " coins");
            };
            claim.gameObject.SetActive(!taken);
            MenuButton close = SampleWidgets.Button("close", frame, SampleTexts.Get("panel_close"), 0f, -62f, 100f, 26f,
                                                    SampleWidgets.Muted);
            close.onFire = b => bonus.Close(SamplePanel.Result(MenuPanel.CancelResult));
            Debug.Log(SampleBoot.Prefix + " panel daily bonus opened, " + (taken ? "taken today" : "offered") + ", " +
                      SaveManager.Data.counterA + " coins");
        }
    }
}
