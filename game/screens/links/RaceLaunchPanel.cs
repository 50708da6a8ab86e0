using System.Collections;
using OrvexEngine;

// Starts races from the menu: a short notice first, the race once it has
// closed. Nothing is pending before a launch, so the panel ends the notice's
// wait as it opens: the busy notice stays its least time, then closes. A
// rider the player has not unlocked is shown as locked instead. A race the
// pause menu's retry left starts again as the panel starts.
public class RaceLaunchPanel : MenuPanel
{
    public const string LaunchRequestEvent = "RaceLaunchRequested";
    public const string QuickLaunchRequestEvent = "RaceQuickLaunchRequested";
    public const string LaunchAnnouncedEvent = "RaceLaunchAnnounced";
    public const string NoticeKey = "race_launch_notice";
    public const string SpecialArgument = "special";
    public const int SpecialLaunchMode = 2;
    public const int MenuLaunchMode = 8;
    // The launch request's second argument: true when the map's node asks.
    public const int FromMapArgument = 1;
    public const string RetryLog = "RaceLaunchPanel: the race left to retry starts again";

    public PopupDescriptor openNotice;
    public bool announce;

    public override void Awake()
    {
        base.Awake();
        EventBus.AddListener(LaunchRequestEvent, this, OnLaunchRequested);
        EventBus.AddListener(QuickLaunchRequestEvent, this, OnLaunchRequested);
    }

    // The race the pause menu's retry left, with the level and origin it
    // was launched with.
    public override void Start()
    {
        base.Start();
        if (!RaceLaunchServices.RetryPending)
            return;
        RaceLaunchServices.RetryPending = false;
        Debug.Log(RetryLog);
        OnLaunchRequested(new EventPayload(new object[] { RaceLaunchServices.LevelName, RaceLaunchServices.StartedFromMap }));
    }

    static IRaceLaunchServices Services
    {
        get { return RaceLaunchServices.Current; }
    }

    public void OnLaunchRequested(EventPayload payload)
    {
        if (SaveManager.Data.IsSelectedItemUnlocked(0))
        {
            RaceLaunchServices.StartedFromMap = Argument(payload, FromMapArgument) is bool && (bool)Argument(payload, FromMapArgument);
            // The map's node names the race's content before it asks; any
            // other launch races none, whatever a map's race left.
            if (!RaceLaunchServices.StartedFromMap)
                RaceState.currentContentId = string.Empty;
            StartCoroutine(LaunchAfterNotice(Argument(payload, 0) as string));
            return;
        }
        if (Services != null)
            ScreenPopups.Open(Services.LockedItemRequest(SaveManager.Data.selectedItemIds[0]));
    }

    public void LaunchRace()
    {
        if (Services == null)
        {
            Debug.LogError("RaceLaunchPanel: no race set-up to launch");
            return;
        }
        Services.LaunchMode = MenuLaunchMode;
        Services.StartSelectedContentRace();
    }

    IEnumerator LaunchAfterNotice(string argument)
    {
        yield return new WaitForEndOfFrame();
        openNotice = ScreenPopups.Status(ScreenPopups.Localized(NoticeKey));
        object shown = ScreenPopups.Open(openNotice);
        EventBus.Broadcast(PopupEvents.BusyFinished);
        yield return shown;
        RaceLaunchServices.LevelName = argument == SpecialArgument || argument == null ? string.Empty : argument;
        if (argument == SpecialArgument)
        {
            if (Services != null)
                Services.LaunchSpecial();
        }
        else if (Services == null || Services.LaunchMode != SpecialLaunchMode)
            LaunchRace();
        if (announce)
            EventBus.Broadcast(LaunchAnnouncedEvent);
    }
}
