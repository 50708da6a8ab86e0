using System.Collections;
using OrvexEngine;

// Challenging the social network's friends: the social item is offered
// first when the player lacks it; owned, the panel connects to the network
// when not logged in. Its bar fills to the challenge's progress.
public class FriendsChallengePanel : MenuPanel
{
    public const string ConnectingKey = SocialLoginPanel.ConnectingKey;
    public const string ConnectFailedKey = SocialLoginPanel.ConnectFailedKey;
    public const float ProbeSeconds = SocialLoginPanel.ProbeSeconds;
    public const float GiveUpSeconds = SocialLoginPanel.GiveUpSeconds;
    public const float FillStep = 0.01f;

    public ProgressBar bar;
    public bool connecting;
    public PopupDescriptor statusRequest;
    public PopupDescriptor offerRequest;

    static bool LoggedIn
    {
        get { return SingletonBehaviour<FacebookFlow>.Exists && SingletonBehaviour<FacebookFlow>.Instance.IsLoggedIn; }
    }

    static string Localized(string key)
    {
        return LocalizationStringTable.Instance != null ? LocalizationStringTable.Instance.GetString(key) : key;
    }

    public override void SetArguments(EventPayload arguments)
    {
        StartCoroutine(OfferSocialItem());
    }

    // Without a configured social item there is nothing to offer or to
    // connect for: named, and the panel stays as it is.
    public IEnumerator OfferSocialItem()
    {
        OwnableEntry entry = OwnableCatalog.Instance.TryGetEntry(GameConfig.GetString(SocialLoginRewardPopup.RewardEntryConfigKey));
        if (entry == null)
        {
            Debug.LogError("FriendsChallengePanel: no social item under " + SocialLoginRewardPopup.RewardEntryConfigKey);
            yield break;
        }
        if (OwnableCatalog.Instance.IsOwned(entry))
        {
            if (!LoggedIn)
                StartCoroutine(TryConnect());
            yield break;
        }
        offerRequest = new PopupKind11();
        yield return ScreenPopups.Open(offerRequest);
        if (offerRequest.result == 2)
            OnOfferDeclined();
    }

    // The challenge needs the social item: declining it declines the panel.
    public void OnOfferDeclined()
    {
        Debug.Log("FriendsChallengePanel: the social item was declined");
        dismissed = true;
    }

    public IEnumerator TryConnect()
    {
        connecting = true;
        if (!GameUtility.NetworkReachable())
        {
            OnConnectFailed();
            yield break;
        }
        statusRequest = ScreenPopups.Status(Localized(ConnectingKey));
        ScreenPopups.Open(statusRequest);
        StartCoroutine(TimedRoutineFactory.Create(ProbeSeconds, LogIn, OnConnectFailed));
        yield return new WaitForSeconds(GiveUpSeconds);
        if (!LoggedIn && statusRequest != null)
        {
            EventBus.Broadcast(PopupEvents.BusyFinished, true);
            StartCoroutine(ShowConnectFailed());
        }
    }

    public void LogIn()
    {
        connecting = false;
        if (SingletonBehaviour<FacebookFlow>.Exists)
            SingletonBehaviour<FacebookFlow>.Instance.LogIn();
    }

    public void OnConnectFailed()
    {
        connecting = false;
        EventBus.Broadcast(PopupEvents.BusyFinished, true);
        StartCoroutine(ShowConnectFailed());
    }

    public IEnumerator ShowConnectFailed()
    {
        yield return ScreenPopups.Open(ScreenPopups.Message(Localized(ConnectFailedKey)));
        EventBus.Broadcast(PopupEvents.SocialLoginFailed);
    }

    public Coroutine StartFillBar(float target)
    {
        return StartCoroutine(FillBar(target));
    }

    IEnumerator FillBar(float target)
    {
        float value = 0f;
        while (value < target)
        {
            if (bar != null)
                bar.Value = value;
            value += FillStep;
            yield return new WaitForSeconds(FillStep);
        }
    }
}
