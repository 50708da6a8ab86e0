using System;
using OrvexEngine;

// A countdown to an end time on the server's clock: asked for the server
// time when set up and whenever the application comes back, then counted
// on by the frame's time. Until the first answer it shows a wait; a failure
// says whether the device is offline or the server gave no time.
public class CountdownCard : MenuCard
{
    // [string state]
    public const string CountdownTrackingEvent = "CountdownCardState";
    public const string RunningValue = "running";
    public const string EndedValue = "ended";
    public const string UnavailableValue = "unavailable";
    public const string Separator = " ";
    public const string DaysKey = "countdown_days";
    public const string EndedKey = "countdown_ended";
    public const string UnavailableKey = "countdown_unavailable";
    public const string NoAnswerKey = "countdown_no_answer";
    public const string TimeFormat = @"hh\:mm\:ss";
    public const string WaitingKey = "countdown_waiting";

    public static Func<bool> NetworkReachable = () => GameUtility.NetworkReachable();

    public LocalizedTextMesh titleText, bodyText, countdownText;
    public bool hasServerTime;
    public DateTime serverNow;
    public DateTime endTime;

    public void Setup(string titleKey, string bodyKey, DateTime end)
    {
        if (titleText != null)
            titleText.Key = Localized(titleKey);
        if (bodyText != null)
            bodyText.Key = Localized(bodyKey);
        // The end is known before the server answers, which may be at once.
        endTime = end;
        RequestServerTime();
    }

    void RequestServerTime()
    {
        if (!hasServerTime && countdownText != null)
            countdownText.Key = Localized(WaitingKey);
        CardServices.RequestServerTime(OnServerTime, OnServerTimeFailed);
    }

    public void OnServerTime(DateTime now)
    {
        hasServerTime = true;
        serverNow = now;
        bool running = Step();
        EventBus.Broadcast(CountdownTrackingEvent, running ? RunningValue : EndedValue);
    }

    public void OnServerTimeFailed()
    {
        Debug.Log("CountdownCard: no server time");
        hasServerTime = false;
        if (countdownText != null)
            countdownText.Key = Localized(NetworkReachable() ? NoAnswerKey : UnavailableKey);
        EventBus.Broadcast(CountdownTrackingEvent, UnavailableValue);
    }

    public void Update()
    {
        if (hasServerTime)
            Step();
    }

    // True while time remains.
    bool Step()
    {
        TimeSpan remaining = endTime - serverNow;
        serverNow = serverNow.AddSeconds(Time.deltaTime);
        bool running = remaining.TotalSeconds > 0;
        if (countdownText != null)
            countdownText.Key = running ? RemainingText(remaining) : Localized(EndedKey);
        return running;
    }

    public static string RemainingText(TimeSpan remaining)
    {
        var rest = new TimeSpan(remaining.Hours, remaining.Minutes, remaining.Seconds);
        return remaining.Days + Separator + Localized(DaysKey) + Separator + rest.ToString(TimeFormat);
    }

    public void OnApplicationFocus(bool state)
    {
        if (state)
            RequestServerTime();
    }

    public void OnApplicationPause(bool state)
    {
        if (state)
            RequestServerTime();
    }
}
