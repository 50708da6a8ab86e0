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
            // The race's news banners (a mission done) show at the bottom of
            // the menu, where the popup's buttons would hide them: they first.
            var banners = (NotificationBannerQueue)Object.FindObjectOfType(typeof(NotificationBannerQueue));
            while (banners != null && (banners.queue.Count > 0 || banners.currentBanner != null))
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
}
