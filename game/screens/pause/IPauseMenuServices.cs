using OrvexEngine;

// What the pause menu asks of the race session, the wallet, the ads banner
// and the popups. `GamePauseMenuServices` answers from the game; tests put a
// stand-in in `PauseMenuServices.Current`.
public interface IPauseMenuServices
{
    // A running tutorial whose content definition is not completed yet.
    bool TutorialBlocksQuit { get; }
    bool SelectedRiderUnlocked { get; }
    string SelectedRiderId { get; }
    bool WalletCoversEntryFee { get; }
    // The race runs (else only the menu command releases the pause).
    bool RaceRunning { get; }
    void ClearPointsChanged();
    void ApplyRetryTutorialStage();
    void ClearMissionCollection();

    bool BannerLoaded { get; }
    void ShowBanner();
    void HideBanner();

    PopupDescriptor LockedEntryRequest(string riderId);
    PopupDescriptor QuitConfirmRequest();
    PopupDescriptor NotEnoughCoinsRequest();
    PopupDescriptor PointsRequest();

    // The retry leaves the race for the menu, which races it again.
    void QuitToMenu();
    void LeaveRace(string reason);
}
