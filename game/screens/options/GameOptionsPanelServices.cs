using System;
using OrvexEngine;

// The options panel's services as the game answers them: the social flow,
// the notification manager, the store listener's restore, the rate dialog
// plug-in; the popups are named prefabs under Resources/Popups/.
public sealed class GameOptionsPanelServices : IOptionsPanelServices
{
    // The configuration names the reward entry that the social login popup shows.
    public const string SocialRewardKey = SocialLoginRewardPopup.RewardEntryConfigKey;
    public const string ContentProgressKey = "content_progress";
    public const int ResetTutorialStage = 50;
    public const float ProbeSeconds = 5.0f;

    public bool InternetReachable { get { return GameUtility.NetworkReachable(); } }
    public bool SocialLoggedIn { get { return SocialConnect.IsLoggedIn; } }

    public bool OwnsSocialReward
    {
        get
        {
            OwnableEntry entry = OwnableCatalog.Instance.TryGetEntry(GameConfig.GetString(SocialRewardKey));
            return entry != null && OwnableCatalog.Instance.IsOwned(entry);
        }
    }

    public void SocialLogIn() { SocialConnect.LogIn(); }

    public void SocialLogOut()
    {
        if (FacebookFlow.Exists)
            FacebookFlow.Instance.LogOut(true);
    }

    public bool NotificationsRegistered
    {
        get { return NotificationManager.Exists && NotificationManager.Instance.IsPushEnabledForDisplay; }
    }

    public void SetNotificationsRegistered(bool registered)
    {
        if (!NotificationManager.Exists)
            return;
        if (registered)
            NotificationManager.Instance.Register();
        else
            NotificationManager.Instance.IsPushEnabled = false;
    }

    public bool RestoreRunning { get { return StoreListener.Exists && StoreListener.Instance.IsPurchasing(); } }

    public void StartRestore()
    {
        if (StoreListener.Exists)
            StoreListener.Instance.RestorePurchases();
    }

    // No follow service is wired on this platform.
    public bool FollowAvailable { get { return false; } }
    public bool Followed { get { return false; } }
    public void RequestFollow(bool follow) { }

    public void ShowRateDialog()
    {
        Debug.Log("Options: the rate dialog is not available here");
    }

    public void CheckConnectivity(MonoBehaviour host, Action online, Action offline)
    {
        host.StartCoroutine(TimedRoutineFactory.Create(ProbeSeconds, () => online(), () => offline()));
    }

    public PopupDescriptor Request(string prefab, params object[] arguments)
    {
        return new MenuPopupRequest(prefab, arguments);
    }

    public string Localize(string key)
    {
        return LocalizationStringTable.Instance.GetString(key);
    }

    // Back to a first run: no content progress, the default rider selected
    // and owning exactly its basic outfit, the tutorial at its start.
    public void ResetProgress()
    {
        PersistentDataSerialization.SetString(ContentProgressKey, null);
        string rider = RiderSelectScreen.DefaultRiderId;
        SaveManager.Data.SetSelectedItemId(0, rider);
        Tutorial.SetStage(ResetTutorialStage);
        DefaultRiderRestore.Apply(SaveManager.Data, rider);
        DefaultRiderRestore.Announce(rider);
    }
}
