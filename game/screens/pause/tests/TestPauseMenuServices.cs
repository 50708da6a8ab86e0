using System.Collections.Generic;

namespace Game.Tests
{
    // The pause menu's services as a test sets them; records the calls.
    public sealed class TestPauseMenuServices : IPauseMenuServices
    {
        public bool tutorialBlocksQuit;
        public bool selectedRiderUnlocked = true;
        public bool walletCoversEntryFee = true;
        public bool raceRunning = true;
        public bool bannerLoaded = true;
        // The level has no quit confirmation popup: the request is null.
        public bool confirmationMissing;
        public readonly List<string> calls = new List<string>();
        public readonly List<PopupDescriptor> requests = new List<PopupDescriptor>();

        public bool TutorialBlocksQuit { get { return tutorialBlocksQuit; } }
        public bool SelectedRiderUnlocked { get { return selectedRiderUnlocked; } }
        public string SelectedRiderId { get { return "ann"; } }
        public bool WalletCoversEntryFee { get { return walletCoversEntryFee; } }
        public bool RaceRunning { get { return raceRunning; } }
        public void ClearPointsChanged() { calls.Add("points cleared"); }
        public void ApplyRetryTutorialStage() { calls.Add("stage"); }
        public void ClearMissionCollection() { calls.Add("collection cleared"); }
        public bool BannerLoaded { get { return bannerLoaded; } }
        public void ShowBanner() { calls.Add("banner shown"); }
        public void HideBanner() { calls.Add("banner hidden"); }

        PopupDescriptor Request(string name)
        {
            var request = new MenuPopupRequest(name);
            requests.Add(request);
            calls.Add("request " + name);
            return request;
        }

        public PopupDescriptor LockedEntryRequest(string riderId) { return Request("locked " + riderId); }
        public PopupDescriptor QuitConfirmRequest() { return confirmationMissing ? null : Request("confirm quit"); }
        public PopupDescriptor NotEnoughCoinsRequest() { return Request("not enough coins"); }
        public PopupDescriptor PointsRequest() { return Request("points"); }
        public void QuitToMenu() { calls.Add("quit to menu"); }
        public void LeaveRace(string reason) { calls.Add("leave " + reason); }
    }
}
