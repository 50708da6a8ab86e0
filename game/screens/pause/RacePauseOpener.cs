using OrvexEngine;

// Opens the pause menu over a running race the player is not yet through,
// or over its countdown, which then waits for the resume, when the player
// asks for the pause (the escape key, the desktop's stand-in for the
// device's pause);
// the key again resumes, as the menu's resume button does (unless a popup
// of the menu's, the quit's confirmation, waits for its answer: the popups
// take that key as its no); and takes the menu away once its resume has released the race or the race
// is over (its quit ends the race for the menu). The race
// is held by the session's paused flag alone, so the race still counts as
// running and the resume hands the player its steering back. A pause asked
// for while a cover is over the race (a tile-set gate's, the race's start)
// opens once the cover is off: the menu never stands on a dark screen. A
// cover already lifting off the race, which stands behind it, goes at once.
// The hints over the race (the tutorial's banner and pointer) are out of
// sight while the menu stands: they would stick out around its panel.
// The application going to the background (or losing the window's focus)
// asks for the pause as the key does, so the player comes back to the
// menu rather than to a race running under their hands.
public sealed class RacePauseOpener : MonoBehaviour
{
    public const string OpenedLog = "RacePauseOpener: the race is paused";
    public const string ClosedLog = "RacePauseOpener: the pause menu is gone";
    public const string ResumedLog = "RacePauseOpener: the pause key resumes the race";

    // The pause menu's prefab; it is laid out under parent.
    public GameObject pauseMenu;
    public Transform parent;
    public KeyCode pauseKey = KeyCode.Escape;
    // The menu's distance behind its parent: the popups it opens (the quit's
    // confirmation) are stacked nearer, in front of it.
    public float depth;

    PauseMenuScreen shown;
    readonly PausedHints hints = new PausedHints();
    // The pause key was pressed while a cover was over the race.
    bool pauseWaiting;
    // The application paused or lost its focus since the last frame.
    bool systemPause;
    // Set once the player is through (over the line, knocked out for good,
    // or the race ended): the podium and the results take no pause. A race
    // that starts again clears it. Heard apart from the open menu's events,
    // which go with the menu.
    bool raceOver;
    readonly object raceWatch = new object();

    public void Awake()
    {
        EventBus.AddListener(RacerController.RaceEndedFirst, raceWatch, p => raceOver = true);
        EventBus.AddListener(RacerController.RaceEndedPlaced, raceWatch, p => raceOver = true);
        EventBus.AddListener(RaceSession.RaceOverEvent, raceWatch, p => raceOver = true);
        EventBus.AddListener(RaceSession.RaceStarted, raceWatch, p => raceOver = false);
    }

    public bool IsOpen
    {
        get { return shown != null; }
    }

    public bool IsWaitingForCover
    {
        get { return pauseWaiting; }
    }

    public void Update()
    {
        bool pressed = PlayerInput.Source.GetKeyDown(pauseKey);
        bool asked = pressed || systemPause;
        systemPause = false;
        if (shown == null)
        {
            if (!asked && !pauseWaiting)
                return;
            if (pauseMenu == null || raceOver || !CanPause())
            {
                pauseWaiting = false;
                return;
            }
            pauseWaiting = CoverStaysOverRace();
            if (!pauseWaiting)
                Open();
        }
        else if (pressed && !shown.resuming && !(PopupManager.Exists && PopupManager.Instance.HasOpenPopups))
        {
            Debug.Log(ResumedLog);
            shown.OnResumeClicked(null);
        }
    }

    public void OnApplicationPause(bool paused)
    {
        if (paused)
            systemPause = true;
    }

    public void OnApplicationFocus(bool focused)
    {
        if (!focused)
            systemPause = true;
    }

    static bool CoverStaysOverRace()
    {
        if (SingletonBehaviour<FadeOverlay>.Exists && !SingletonBehaviour<FadeOverlay>.Instance.IsStateZero())
            return true;
        var overlay = FindObjectOfType(typeof(RaceOverlayScreen)) as RaceOverlayScreen;
        if (overlay == null || !overlay.CoverShown)
            return false;
        overlay.LiftCoverNow();
        return overlay.CoverShown;
    }

    // Only a race that runs, not held already (a popup, a hint, the
    // knock-out's continue panel) and not over, or one whose countdown runs.
    static bool CanPause()
    {
        if (!SingletonBehaviour<RaceSession>.Exists || (PopupManager.Exists && PopupManager.Instance.HasOpenPopups))
            return false;
        return CountdownPanel.AwaitingGo ||
               SingletonBehaviour<RaceSession>.Instance.racing && !RaceSession.isPausedGlobal;
    }

    public void Open()
    {
        var made = Instantiate(pauseMenu) as GameObject;
        shown = made != null ? made.GetComponent<PauseMenuScreen>() : null;
        if (shown == null)
        {
            Debug.LogError("RacePauseOpener: " + pauseMenu.name + " gives no pause menu");
            if (made != null)
                Destroy(made);
            return;
        }
        RaceSession.isPausedGlobal = true;
        CountdownPanel.HoldForPause();
        made.transform.parent = parent != null ? parent : transform;
        made.transform.localPosition = new Vector3(0f, 0f, depth);
        EventBus.AddListener(MenuScreen.TransitionEvent, this, OnTransition);
        EventBus.AddListener(RaceSession.RaceOverEvent, this, p => CloseForRaceEnd());
        shown.Show();
        hints.Hide();
        Debug.Log(OpenedLog);
    }

    void OnTransition(EventPayload payload)
    {
        if (shown == null || !payload.Is<int>(0) || payload.Get<int>(0) != PauseMenuScreen.ReleaseCommand ||
            !payload.Is<string>(1))
            return;
        string target = payload.Get<string>(1);
        if (target == PauseMenuScreen.RaceReleaseTarget || target == PauseMenuScreen.MenuReleaseTarget)
            Close();
    }

    void Close()
    {
        EventBus.RemoveListenersOf(this);
        hints.Show();
        if (shown == null)
            return;
        Destroy(shown.gameObject);
        shown = null;
        Debug.Log(ClosedLog);
    }

    // A pause never outlives its race: the next race starts unpaused.
    void CloseForRaceEnd()
    {
        RaceSession.isPausedGlobal = false;
        Close();
    }

    public void OnDestroy()
    {
        EventBus.RemoveListenersOf(this);
        EventBus.RemoveListenersOf(raceWatch);
        if (shown != null)
            RaceSession.isPausedGlobal = false;
    }
}
