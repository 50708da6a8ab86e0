using System.Collections;
using OrvexEngine;

// The guarded social login the social popups share: a reachable network, a
// wait popup that the attempt's end closes, a connectivity probe of 5 s
// before the login starts, and a failure message when the attempt ends
// without a login.
public static class SocialConnect
{
    public const string ConnectingKey = "social_connecting";
    public const string FailureKey = "social_login_failed";
    public const float ProbeSeconds = 5.0f;
    public const float WatchdogSeconds = 120.0f;
    // Broadcast by the social flow whenever a login attempt ends.
    public const string LoginChangedEvent = FacebookFlow.LoginFinishedEvent;

    static FacebookFlow Flow
    {
        get { return SingletonBehaviour<FacebookFlow>.Exists ? SingletonBehaviour<FacebookFlow>.Instance : null; }
    }

    public static bool IsLoggedIn
    {
        get { return Flow != null && Flow.IsLoggedIn; }
    }

    public static void LogIn()
    {
        if (Flow != null)
            Flow.LogIn();
    }

    static string Text(string key)
    {
        return LocalizationStringTable.Instance.GetString(key);
    }

    // Ends in failed at once without a network. After the watchdog, an attempt
    // that is over without a login reports watchdogFailure once.
    public static IEnumerator Connect(MonoBehaviour host, ConnectivityCallback startLogIn, ConnectivityCallback failed,
                                      System.Action watchdogFailure)
    {
        if (!FacebookFlow.NetworkReachable())
        {
            failed();
            yield break;
        }
        bool shown = PopupManager.Instance != null;
        if (shown)
            PopupManager.Instance.Show(PopupKind32.LogInWait(Text(ConnectingKey)));
        host.StartCoroutine(TimedRoutineFactory.Create(ProbeSeconds, startLogIn, () =>
        {
            EndWait();
            failed();
        }));
        yield return new WaitForSeconds(WatchdogSeconds);
        // A login that succeeded meanwhile is no failure.
        bool inProgress = Flow != null && Flow.LoginInProgress;
        if (!inProgress && shown && !IsLoggedIn)
        {
            EndWait();
            watchdogFailure();
        }
    }

    // An attempt that ends before the social flow answers ends the wait as
    // the flow's failure does.
    public static void EndWait()
    {
        EventBus.Broadcast(PopupEvents.SocialLoginFailed);
    }

    // The failure message; once it closed the login state is announced again.
    public static IEnumerator ShowFailure()
    {
        if (PopupManager.Instance != null)
            yield return PopupManager.Instance.Show(new PopupKind28(Text(FailureKey)));
        EventBus.Broadcast(LoginChangedEvent);
    }
}
