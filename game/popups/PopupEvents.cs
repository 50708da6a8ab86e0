// The popup system's event names.
public static class PopupEvents
{
    public const string Opening = "PopupOpeningEvent";
    public const string Shown = RaceSession.PopupShownEvent;
    public const string Closed = "PopupClosedEvent";
    public const string AllClosed = RaceSession.AllPopupsClosedEvent;
    public const string CloseAllPanels = "CloseAllPanelsEvent";
    // [string component kind]
    public const string ClosePanelsOfKind = "ClosePanelsOfKindEvent";
    // Broadcast by purchases and requests when a pending operation ended; [bool force] optional.
    // The store's idle event is this one: a restore or purchase that ends closes the busy notice.
    public const string BusyFinished = StoreListener.StoreIdleEvent;
    // The social login's two outcomes, as the social flow ends an attempt,
    // and a screen stopping its pending requests.
    public const string SocialLoginSucceeded = FacebookFlow.LoggedInEvent;
    public const string SocialLoginFailed = FacebookFlow.LoginFailedEvent;
    public const string RequestsStopped = "PendingRequestsStopped";
}
