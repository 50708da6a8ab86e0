using OrvexEngine;

// What the options panel asks of the social login, the notifications, the
// store's restore, the follow service and the rate dialog. `GameOptionsPanelServices`
// answers from the game; tests put a stand-in in `OptionsPanelServices.Current`.
public interface IOptionsPanelServices
{
    bool InternetReachable { get; }
    bool SocialLoggedIn { get; }
    // The social reward (owned once the player connected before).
    bool OwnsSocialReward { get; }
    void SocialLogIn();
    void SocialLogOut();
    bool NotificationsRegistered { get; }
    void SetNotificationsRegistered(bool registered);
    bool RestoreRunning { get; }
    void StartRestore();
    bool FollowAvailable { get; }
    bool Followed { get; }
    void RequestFollow(bool follow);
    void ShowRateDialog();
    // Runs the connectivity check; exactly one of the two is called.
    void CheckConnectivity(MonoBehaviour host, System.Action online, System.Action offline);
    PopupDescriptor Request(string prefab, params object[] arguments);
    string Localize(string key);
    void ResetProgress();
}
