using OrvexEngine;

// The pause menu's services as the game answers them: the race session's
// statics and its end, the wallet against the race's entry cost, the ads
// banner placement, the popups under Resources/Popups/.
public sealed class GamePauseMenuServices : IPauseMenuServices
{
    public const string BannerPlacement = "menu_banner";
    public const string RetryReason = "retry";

    public bool TutorialBlocksQuit
    {
        get
        {
            if (!Tutorial.IsRunning())
                return false;
            ContentCatalog catalog = ContentCatalog.Instance;
            ContentDefinition definition = catalog.TryGetDefinition(SaveManager.Data.currentDefinitionId);
            return definition == null || !catalog.IsCompleted(definition);
        }
    }

    public bool SelectedRiderUnlocked { get { return SaveManager.Data.IsSelectedItemUnlocked(0); } }
    public string SelectedRiderId { get { return SaveManager.Data.GetSelectedItemId(0); } }

    public bool WalletCoversEntryFee
    {
        get { return CurrencyWallet.Instance.CanAfford(RaceSession.Settings.entryCost); }
    }

    public bool RaceRunning { get { return SingletonBehaviour<RaceSession>.Exists && SingletonBehaviour<RaceSession>.Instance.racing; } }

    // The session keeps no points-changed flag of its own.
    public void ClearPointsChanged()
    {
    }

    public void ApplyRetryTutorialStage()
    {
        ContentDefinition definition = ContentCatalog.Instance.TryGetDefinition(SaveManager.Data.currentDefinitionId);
        if (definition == null)
            return;
        int stage;
        // The catalogue's races name no stage; retrying the tutorial race
        // (a fresh save's first race, the map's too) must not end the tutorial.
        if (string.IsNullOrEmpty(definition.TutorialStageName) && Tutorial.TutorialRace && Tutorial.IsRunning())
        {
            Debug.Log("Pause menu: tutorial stage " + Tutorial.Current.stage + " kept for the tutorial race");
        }
        else if (string.IsNullOrEmpty(definition.TutorialStageName))
        {
            Tutorial.SetStage(Tutorial.FinalStage);
            Debug.Log("Pause menu: tutorial stage " + Tutorial.FinalStage);
        }
        else if (int.TryParse(definition.TutorialStageName, out stage))
        {
            Tutorial.SetStage(stage);
            Debug.Log("Pause menu: tutorial stage " + definition.TutorialStageName);
        }
        else
        {
            Debug.LogError("Pause menu: no tutorial stage named " + definition.TutorialStageName);
        }
    }

    public void ClearMissionCollection()
    {
        if (SingletonBehaviour<RaceSession>.Exists)
            SingletonBehaviour<RaceSession>.Instance.collectedIds.Clear();
    }

    static RewardedAdsManager Ads
    {
        get { return RewardedAdsManager.Exists ? RewardedAdsManager.Instance : null; }
    }

    public bool BannerLoaded { get { return Ads != null && Ads.IsPlacementReady(BannerPlacement); } }

    public void ShowBanner()
    {
        AdPlacementDisplay.Show(BannerPlacement);
    }

    public void HideBanner()
    {
        AdPlacementDisplay.Hide(BannerPlacement);
    }

    public PopupDescriptor LockedEntryRequest(string riderId)
    {
        return new MenuPopupRequest("LockedEntry", 0, riderId);
    }

    // Null, naming the popup, when the level has no such popup to show.
    public PopupDescriptor QuitConfirmRequest()
    {
        PopupDescriptor probe = ScreenPopups.Confirm(string.Empty, string.Empty);
        probe.Init();
        if (Resources.Load(probe.resourcePath) == null)
        {
            Debug.LogError("Pause menu: no popup " + probe.resourcePath + " to confirm the quit");
            return null;
        }
        // Its text only once there is a popup to show it: a missing text is named.
        // A level run without the loader has no menu to go back to: its quit ends the game.
        string key = Loader.IsLoaded ? PauseMenuScreen.QuitConfirmKey : PauseMenuScreen.QuitAloneConfirmKey;
        string text = LocalizationStringTable.Instance.GetString(key);
        PopupDescriptor request = ScreenPopups.Confirm(string.Empty, text);
        request.Init();
        return request;
    }

    public PopupDescriptor NotEnoughCoinsRequest()
    {
        return new MenuPopupRequest("NotEnoughCoins");
    }

    public PopupDescriptor PointsRequest()
    {
        return new MenuPopupRequest("Points", true);
    }

    // The retry's way out: the race is left through the menu, whose launch
    // panel races it again. No screen transition holds a result to reveal.
    public void QuitToMenu()
    {
        if (!SingletonBehaviour<RaceSession>.Exists)
        {
            Debug.LogError("Pause menu: no race session to leave for the menu");
            return;
        }
        RaceLaunchServices.RetryPending = true;
        RaceSession session = SingletonBehaviour<RaceSession>.Instance;
        session.StartCoroutine(session.QuitToMenu(null));
    }

    // The reason is in the race's result statics already; the race ends for
    // the menu level, so its end returns to the menu instead of the results.
    public void LeaveRace(string reason)
    {
        // Only the results take a timed event's race; the session's own way
        // to the menu drops it, this end for the menu level must too.
        GameTimedEventServices.DropCurrentEvent();
        if (!SingletonBehaviour<RaceSession>.Exists)
        {
            Debug.LogError("Pause menu: no race session to end (" + reason + ")");
            return;
        }
        SingletonBehaviour<RaceSession>.Instance.EndRace(RaceSession.MenuSceneName);
    }
}
