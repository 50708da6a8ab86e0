using System.Collections;
using OrvexEngine;

// A panel that logs the player in to the social network: it checks that the
// network answers, keeps a wait popup up while the login runs, reports a
// failure through a notice and accepts itself once the player is logged in.
public class SocialLoginPanel : MenuPanel
{
    public const string ConnectingKey = "social_login_connecting";
    public const string ConnectFailedKey = "social_login_failed";
    public const float ProbeSeconds = 5.0f;
    public const float GiveUpSeconds = 120.0f;

    public bool connecting;
    public PopupDescriptor statusRequest;

    static bool LoggedIn
    {
        get { return SingletonBehaviour<FacebookFlow>.Exists && SingletonBehaviour<FacebookFlow>.Instance.IsLoggedIn; }
    }

    static Coroutine ShowPopup(PopupDescriptor request)
    {
        if (!SingletonBehaviour<PopupManager>.Exists)
            return null;
        return SingletonBehaviour<PopupManager>.Instance.Show(request);
    }

    static string Localized(string key)
    {
        return LocalizationStringTable.Instance != null ? LocalizationStringTable.Instance.GetString(key) : key;
    }

    public Coroutine OnConnect()
    {
        return StartCoroutine(TryConnect());
    }

    public void OnLoginStarted()
    {
        EventBus.Broadcast(PopupEvents.BusyFinished);
        StartCoroutine(CloseWhenLoggedIn());
    }

    public IEnumerator TryConnect()
    {
        connecting = true;
        if (!GameUtility.NetworkReachable())
        {
            OnConnectFailed();
            yield break;
        }
        statusRequest = new PopupKind32(Localized(ConnectingKey));
        ShowPopup(statusRequest);
        StartCoroutine(TimedRoutineFactory.Create(ProbeSeconds, LogIn, OnConnectFailed));
        yield return new WaitForSeconds(GiveUpSeconds);
        if (!LoggedIn && statusRequest != null)
        {
            EventBus.Broadcast(PopupEvents.BusyFinished);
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
        EventBus.Broadcast(PopupEvents.BusyFinished);
        StartCoroutine(ShowConnectFailed());
    }

    public IEnumerator ShowConnectFailed()
    {
        Coroutine notice = ShowPopup(new PopupKind28(Localized(ConnectFailedKey)));
        if (notice != null)
            yield return notice;
        EventBus.Broadcast(PopupEvents.SocialLoginFailed);
    }

    public IEnumerator CloseWhenLoggedIn()
    {
        while (!LoggedIn)
            yield return new WaitForEndOfFrame();
        Close(new EventPayload(new object[] { AcceptResult }));
    }

    public override void Close(EventPayload result)
    {
        if (IsAccept(result))
            accepted = true;
        else
            dismissed = true;
    }
}
