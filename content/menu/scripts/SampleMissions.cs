using System.Collections.Generic;
using System.Globalization;
using OrvexEngine;

namespace Sample
{
    // The menu's "Missions" entry: the game's mission cards over the daily
    // slots of the general mission manager, and from there the game's
    // achievement list. Both are popups of the menu's resources.
    public static class SampleMissions
    {
        public const string MissionsPopup = "Missions";
        public const string AchievementsPopup = "Achievements";

        public static void AddEntry(Transform layout, float x, float y)
        {
            MenuButton entry = SampleWidgets.Button("missions", layout, SampleTexts.Get("menu_missions"), x, y, 80f, 36f,
                                                    SampleWidgets.Plain);
            entry.onFire = b => Open(MissionsPopup);
        }

        public static void Open(string popup)
        {
            if (PopupManager.Exists)
                PopupManager.Instance.Show(new MenuPopupRequest(popup));
        }

        // The label's text mesh shows what the game writes into its toolkit label.
        public static TextLabel ToolkitLabel(string name, Transform parent, float x, float y, int size, Color colour)
        {
            TextMesh shown = SampleWidgets.Label(name, parent, string.Empty, x, y, size, colour);
            TextLabel label = shown.gameObject.AddComponent<TextLabel>();
            label.changed = l => SampleWidgets.SetText(shown, l.Text, x, y);
            return label;
        }

        public static LocalizedTemplateText TemplateText(string name, Transform parent, float x, float y, int size, Color colour)
        {
            TextMesh shown = SampleWidgets.Label(name, parent, string.Empty, x, y, size, colour);
            return shown.gameObject.AddComponent<LocalizedTemplateText>();
        }

        public static LocalizedTextMesh Text(string name, Transform parent, float x, float y, int size, Color colour)
        {
            TextMesh shown = SampleWidgets.Label(name, parent, string.Empty, x, y, size, colour);
            return shown.gameObject.AddComponent<LocalizedTextMesh>();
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

    // Lays the missions popup out for the game's card list beside it: one
    // card per daily slot (its title, its name and what is left), the
    // achievements and close. Opening the list enters the daily missions:
    // the manager fills its slots once.
    public sealed class SampleMissionsPanel : MenuPanel
    {
        public int cardCount = 3;
        public float cardSpacing = 46f;
        public float firstCardY = 52f;

        public override void Awake()
        {
            base.Awake();
            Transform frame = transform;
            SampleWidgets.Backdrop(frame, 280f, 230f, SampleWidgets.Panel);
            SampleWidgets.Label("title", frame, SampleTexts.Get("missions_title"), 0f, 97f, 18, SampleWidgets.Gold);
            var cards = new MissionCard[cardCount];
            for (int i = 0; i < cardCount; ++i)
                cards[i] = Card("card " + (i + 1), frame, firstCardY - cardSpacing * i);
            GetComponent<MissionCardList>().cards = cards;
            MenuButton achievements = SampleWidgets.Button("achievements", frame, SampleTexts.Get("missions_achievements"), -62f, -88f,
                                                           116f, 26f, SampleWidgets.Gold);
            achievements.onFire = b => SampleMissions.Open(SampleMissions.AchievementsPopup);
            MenuButton close = SampleWidgets.Button("close", frame, SampleTexts.Get("panel_close"), 62f, -88f, 100f, 26f,
                                                    SampleWidgets.Muted);
            close.onFire = b => Close(SamplePanel.Result(CancelResult));
            string shown = "no mission manager";
            if (GeneralMissionManager.Exists)
            {
                GeneralMissionManager missions = GeneralMissionManager.Instance;
                if (missions.ActiveMissionIds.Count == 0)
                    missions.FillSlots();
                shown = SampleMissions.Describe(missions.GetActiveProgress());
            }
            Debug.Log(SampleBoot.Prefix + " panel missions opened: " + shown);
        }

        static MissionCard Card(string name, Transform parent, float y)
        {
            GameObject holder = SampleWidgets.Part(name, parent, 0f, y);
            Transform at = holder.transform;
            SampleWidgets.Box("face", at, 0f, 0f, 250f, 40f, SampleWidgets.Plain, 1f);
            MissionCard card = holder.AddComponent<MissionCard>();
            // The title's holder is the one the card hides for a mission without details.
            Transform title = SampleWidgets.Part("title", at, 0f, 0f).transform;
            card.titleLabel = SampleMissions.Text("label", title, -30f, 9f, 13, Color.white);
            card.descriptionText = SampleMissions.TemplateText("name", at, -30f, -9f, 11, SampleWidgets.Gold);
            card.remainingLabel = SampleMissions.Text("remaining", at, 88f, 0f, 11, Color.white);
            card.openColor = Color.white;
            card.doneColor = new Color(0.55f, 0.95f, 0.55f, 1f);
            return card;
        }
    }

    // Lays the achievements popup out for the game's achievement list
    // beside it: the list's slots go from the top down, then close.
    public sealed class SampleAchievementsPanel : MenuPanel
    {
        public override void Awake()
        {
            base.Awake();
            Transform frame = transform;
            SampleWidgets.Backdrop(frame, 280f, 230f, SampleWidgets.Panel);
            SampleWidgets.Label("title", frame, SampleTexts.Get("achievements_title"), 0f, 97f, 18, SampleWidgets.Gold);
            GetComponent<AchievementListScreen>().content = SampleWidgets.Part("slots", frame, 0f, 55f);
            MenuButton close = SampleWidgets.Button("close", frame, SampleTexts.Get("panel_close"), 0f, -88f, 100f, 26f,
                                                    SampleWidgets.Muted);
            close.onFire = b =>
            {
                Debug.Log(SampleBoot.Prefix + " panel achievements closed, " + SaveManager.Data.claimedAchievementIds.Count +
                          " claimed, " + SaveManager.Data.counterA + " coins");
                Close(SamplePanel.Result(CancelResult));
            };
        }

        bool logged;

        // Once the list has made its slots.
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
    }

    // One slot of the achievement list (its prefab "Screens/AchievementSlot"):
    // the three views the game's slot switches between, each with the
    // achievement's name and what it asks; the open one with the progress,
    // the claimable one with its claim button. The sample's rewards are
    // progress points, which the slots do not show.
    public sealed class SampleAchievementSlot : MonoBehaviour
    {
        public float slotHeight = 44f;

        public void Awake()
        {
            AchievementSlot slot = GetComponent<AchievementSlot>();
            GameObject open = View("open", SampleWidgets.Plain);
            AchievementProgressView progress = open.AddComponent<AchievementProgressView>();
            progress.collapsedHeight = -slotHeight;
            progress.expandedHeight = -slotHeight;
            progress.nameText = SampleMissions.TemplateText("name", open.transform, -40f, 9f, 13, Color.white);
            progress.descriptionLabel = SampleMissions.ToolkitLabel("details", open.transform, -40f, -9f, 11, SampleWidgets.Gold);
            progress.progressLabel = SampleMissions.ToolkitLabel("progress", open.transform, 92f, 0f, 13, Color.white);
            slot.progressObject = open;

            GameObject claimable = View("claimable", SampleWidgets.Go);
            AchievementClaimView claim = claimable.AddComponent<AchievementClaimView>();
            claim.collapsedHeight = -slotHeight;
            claim.nameText = SampleMissions.TemplateText("name", claimable.transform, -40f, 9f, 13, Color.white);
            claim.descriptionLabel = SampleMissions.ToolkitLabel("details", claimable.transform, -40f, -9f, 11, Color.white);
            MenuButton take = SampleWidgets.Button("claim", claimable.transform, SampleTexts.Get("achievement_claim"), 92f, 0f, 56f, 20f,
                                                   SampleWidgets.Gold);
            take.onFire = b => claim.Claim();
            slot.claimableObject = claimable;

            GameObject claimed = View("claimed", SampleWidgets.Muted);
            AchievementDoneView done = claimed.AddComponent<AchievementDoneView>();
            done.collapsedHeight = -slotHeight;
            done.nameText = SampleMissions.TemplateText("name", claimed.transform, -40f, 9f, 13, Color.white);
            done.descriptionLabel = SampleMissions.ToolkitLabel("details", claimed.transform, -40f, -9f, 11, Color.white);
            done.doneColor = new Color(0.8f, 0.82f, 0.86f, 1f);
            slot.claimedObject = claimed;
            claim.claimedObject = claimed;
        }

        GameObject View(string name, Color colour)
        {
            GameObject view = SampleWidgets.Part(name, transform, 0f, 0f);
            SampleWidgets.Box("face", view.transform, 0f, 0f, 250f, slotHeight - 4f, colour, 1f);
            return view;
        }
    }
}
