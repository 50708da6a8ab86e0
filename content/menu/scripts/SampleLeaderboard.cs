using System.Collections;
using OrvexEngine;

namespace Sample
{
    // Back in the menu after a race, signed in to the cloud: the game's
    // leaderboard popup ("Popups/Leaderboard") over the menu, on the board
    // the game's results post their scores to.
    public sealed class SampleLeaderboard : MonoBehaviour
    {
        public const string PopupName = "Leaderboard";

        // The race's results have shown since the menu last opened the popup.
        static bool raceEnded;
        static readonly object ResultsListener = new object();
        static bool listening;

        public IEnumerator Start()
        {
            if (!listening)
            {
                listening = true;
                EventBus.AddListener(RaceResultsScreen.ResultsShownEvent, ResultsListener, p => raceEnded = true);
            }
            if (!raceEnded || BackendServices.Instance == null || !BackendServices.Instance.IsReady || !SignedIn())
                yield break;
            raceEnded = false;
            // The menu's own set-up first.
            yield return null;
            if (!PopupManager.Exists)
                yield break;
            Debug.Log(SampleBoot.Prefix + " leaderboard opened after the race");
            PopupManager.Instance.Show(new MenuPopupRequest(PopupName, AccountLinkService.LeaderboardId));
        }

        // The cloud's board answers a signed-in player only.
        static bool SignedIn()
        {
            return RewardedAdsManager.Exists && RewardedAdsManager.Instance.IsLoggedIn();
        }
    }

    // Lays the leaderboard popup out for the game's popup beside it: the
    // tab's title, the rows from the top down, the loading and message
    // texts, the tabs (top and own share a place: one shows at a time), the
    // friends' tab and close.
    public sealed class SampleLeaderboardLayout : MonoBehaviour
    {
        public void Awake()
        {
            LeaderboardPopup popup = GetComponent<LeaderboardPopup>();
            Transform frame = transform;
            SampleWidgets.Backdrop(frame, 290f, 224f, SampleWidgets.Panel);
            popup.headerImage = SampleMissions.TemplateText("title", frame, 0f, 96f, 16, SampleWidgets.Gold);
            popup.headerImage.SetKey(LeaderboardPopup.TopHeaderKey);
            popup.topAnchor = SampleWidgets.Part("top", frame, 0f, 78f);
            // The scroll area moves its content from 0; the rows hang below the title in it.
            GameObject scrolled = SampleWidgets.Part("content", frame, 0f, 0f);
            popup.rowParent = SampleWidgets.Part("rows", scrolled.transform, 0f, 72f);
            popup.scrollArea = SampleWidgets.Part("scroll", frame, 0f, -70f).AddComponent<ScrollArea>();
            popup.scrollArea.content = scrolled.transform;
            popup.loadingObject = SampleWidgets.Part("loading", frame, 0f, 0f);
            SampleWidgets.Label("label", popup.loadingObject.transform, SampleTexts.Get("leaderboard_loading"), 0f, 0f, 13,
                                Color.white);
            popup.messageRoot = SampleWidgets.Part("message", frame, 0f, 0f);
            SampleMissions.Text("label", popup.messageRoot.transform, 0f, 0f, 13, Color.white);
            popup.topTabButton = Tab(frame, "top", "leaderboard_tab_top", -92f);
            popup.ownTabButton = Tab(frame, "own", "leaderboard_tab_own", -92f);
            popup.socialTabButton = Tab(frame, "friends", "leaderboard_tab_friends", 0f);
            MenuButton close = SampleWidgets.Button("close", frame, SampleTexts.Get("panel_close"), 92f, -92f, 84f, 24f,
                                                    SampleWidgets.Muted);
            close.onFire = b => popup.Close(SamplePanel.Result(MenuPanel.CancelResult));
        }

        // A tab's press is its toolkit item's click, which the popup listens to.
        static UIItem Tab(Transform frame, string name, string textKey, float x)
        {
            MenuButton tab = SampleWidgets.Button(name, frame, SampleTexts.Get(textKey), x, -92f, 84f, 24f,
                                                  SampleWidgets.Plain);
            UIItem item = tab.GetComponent<UIItem>();
            item.onClick = null;
            tab.onFire = b => item.Click();
            return item;
        }
    }

    // One row of the leaderboard ("Popups/ScoreRow") for the game's row
    // beside it: rank, name and score on a bar, the player's own marked in
    // gold. Each row says once what it shows.
    public sealed class SampleScoreRowLayout : MonoBehaviour
    {
        public void Awake()
        {
            ScoreRow row = GetComponent<ScoreRow>();
            Transform at = transform;
            SampleWidgets.Box("face", at, 0f, 0f, 262f, 16f, SampleWidgets.Plain, 1f);
            row.ownRowMarker = SampleWidgets.Box("own", at, 0f, 0f, 268f, 20f, SampleWidgets.Gold, 2f);
            row.ownRowMarker.SetActive(false);
            row.rankLabel = SampleMissions.ToolkitLabel("rank", at, -112f, 0f, 11, Color.white);
            row.nameLabel = SampleMissions.ToolkitLabel("name", at, -20f, 0f, 11, Color.white);
            row.scoreLabel = SampleMissions.ToolkitLabel("score", at, 100f, 0f, 11, Color.white);
        }

        public void Start()
        {
            ScoreRow row = GetComponent<ScoreRow>();
            Debug.Log(SampleBoot.Prefix + " leaderboard row " + row.rankLabel.Text + " " + row.scoreLabel.Text +
                      (row.IsOwnRow ? " own" : " of another player"));
        }
    }
}
