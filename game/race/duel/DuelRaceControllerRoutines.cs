using System.Collections;
using System.Collections.Generic;
using OrvexEngine;

// The duel race's flow: the events it listens to, the zones that open the
// track, the arrivals at the finish, the menu and the two ways on (host a
// session, leave for a level), each behind the covering overlay. A hosted
// duel looks for the other player through the game's two-device entry: its
// notice says so and its close stops looking, which brings the menu back;
// once they meet, the lobby shows over the duel and races the two.
public partial class DuelRaceController
{
    public const string ZoneOpenName = "DuelZoneOpen";
    public const string ZoneIdleName = "DuelZoneIdle";
    public const string OpponentTag = RacerTags.OpponentTag;
    public const string HostEventName = "DuelHost";
    public const string LeaveEvent = "DuelLeave";
    public const string CoverEvent = "DuelCover";
    public const string RaceStartedEvent = "DuelRaceStarted";
    public const string SecondRacerEvent = "DuelSecondRacer";
    public const string ArrivalEvent = "DuelArrival";
    // Sent to the first object that arrives, and to every later one.
    public const string FirstArrivalMessage = "OnDuelWon";
    public const string LaterArrivalMessage = "OnDuelLost";
    public const float StartFadeDelay = 0.1f;

    static Dictionary<string, int> zoneNames;

    public static bool playerArrived;

    public string levelName;
    public GameObject selectedRacer;
    // The id the hosted session draws for the chosen racer.
    public int selectedRacerId;
    public bool firstChoice;
    public bool secondChoice;
    public bool raceRunning;
    public bool leavePending;
    // The race is over: its podium stands (the HUD goes with it) or its
    // results cover the screen, and leaving is theirs.
    public bool raceOver;
    public GameObject zoneObjectA;
    public GameObject zoneObjectB;
    // The line whose crossings are the duel's arrivals, in crossing order.
    public FinishLine finishLine;
    int arrivalsTaken;
    System.Action heldRaceStart;
    // The two-device entry the host button looks for the other player through.
    public TwoDeviceRaceMenu hostEntry;
    // A hosted session runs: looking for the other player, or in the lobby.
    public bool hostingSession;
    bool lobbyShown;

    public override void Start()
    {
        base.Start();
        EventBus.AddListener(PlayerTriggerZone.ZoneEnteredEvent, this,
                             p => StartCoroutine(OnZoneEntered(p.Get<PlayerTriggerZone>(0))));
        EventBus.AddListener(LeaveEvent, this, p => StartCoroutine(LeaveRace()));
        EventBus.AddListener(CoverEvent, this, p => StartCoroutine(FadeInOverlay()));
        EventBus.AddListener(RaceStartedEvent, this, p => StartCoroutine(DecideFinishLater()));
        EventBus.AddListener(SecondRacerEvent, this, p => StartCoroutine(DecideFinishLater()));
        EventBus.AddListener(ArrivalEvent, this, p => OnArrival(p.Get<GameObject>(0)));
        EventBus.AddListener(RaceSession.ClearEvent, this, p => finishDecided = false);
        EventBus.AddListener(RaceSession.RaceStarted, this, p => raceOver = false);
        EventBus.AddListener(PodiumLogic.PodiumStarted, this, p => EndRace("the podium stands"));
        EventBus.AddListener(RaceSession.RaceOverEvent, this, p => EndRace("the race is over"));
        // The duel's race starts from its menu: after the intro, the race
        // start waits for the race button.
        heldRaceStart = () => StartCoroutine(ContinueOnRaceButton());
        AssetSetLoader.ContinueRaceStart = heldRaceStart;
        Shader.WarmupAllShaders();
        StartCoroutine(FadeOutOverlay(StartFadeDelay));
    }

    public override void OnDestroy()
    {
        EventBus.RemoveListenersOf(this);
        if (AssetSetLoader.ContinueRaceStart == heldRaceStart)
            AssetSetLoader.ContinueRaceStart = AssetSetLoader.DefaultContinueRaceStart;
        base.OnDestroy();
    }

    public IEnumerator ContinueOnRaceButton()
    {
        Debug.Log("DuelRaceController: the race waits for its race button");
        while (!firstChoice)
            yield return null;
        raceRunning = true;
        Debug.Log("DuelRaceController: race button pressed");
        AssetSetLoader.DefaultContinueRaceStart();
    }

    // Each racer crossing the finish line arrives once, in crossing order.
    public void FixedUpdate()
    {
        if (finishLine == null)
            return;
        while (arrivalsTaken < finishLine.passedRacers.Count)
            OnArrival(finishLine.passedRacers[arrivalsTaken++]);
    }

    // A leave asked for from outside the menu starts once, from the next frame.
    public void Update()
    {
        if (hostingSession)
            WatchHosting();
        if (!leavePending)
            return;
        leavePending = false;
        StartCoroutine(LeaveRace());
    }

    public IEnumerator OnZoneEntered(PlayerTriggerZone zone)
    {
        yield return new WaitForEndOfFrame();
        string name = zone != null ? zone.gameObject.name : null;
        if (name == null)
            yield break;
        int kind;
        if (ZoneNames().TryGetValue(name, out kind) && kind == 0)
        {
            Debug.Log("DuelRaceController: the track opens");
            if (zoneObjectA != null)
                zoneObjectA.SetActive(true);
            if (zoneObjectB != null)
                zoneObjectB.SetActive(true);
        }
    }

    static Dictionary<string, int> ZoneNames()
    {
        return zoneNames ?? (zoneNames = new Dictionary<string, int>(2) { { ZoneOpenName, 0 }, { ZoneIdleName, 1 } });
    }

    // The first arrival wins; once the finish is decided every arrival gets
    // the second message.
    public void OnArrival(GameObject arrived)
    {
        if (arrived == null)
            return;
        if (arrived == RaceSession.PlayerObject)
            playerArrived = true;
        if (finishDecided)
        {
            arrived.SendMessage(LaterArrivalMessage, SendMessageOptions.DontRequireReceiver);
            return;
        }
        arrived.SendMessage(FirstArrivalMessage, SendMessageOptions.DontRequireReceiver);
        finishDecided = true;
    }

    public IEnumerator LeaveRace()
    {
        if (MultiplayerState.Mode != MultiplayerMode.None && Bluetooth.IsStarted)
            Bluetooth.ProcessGameMessages = false;
        GameObject player = RaceSession.PlayerObject;
        if (player != null)
            foreach (EventDrivenBehaviour input in player.GetComponents<EventDrivenBehaviour>())
                input.LogAndUnregister();
        foreach (GameObject opponent in GameObject.FindGameObjectsWithTag(OpponentTag))
        {
            var driver = opponent.GetComponent<OpponentDriver>();
            if (driver != null)
                driver.LogAndUnregister();
        }
        playerArrived = false;
        raceRunning = false;
        finishDecided = false;
        yield return StartCoroutine(FadeInOverlay());
        if (string.IsNullOrEmpty(levelName))
            Debug.LogError("DuelRaceController: no level to leave for");
        else
            Application.LoadLevelAsync(levelName);
    }

    public IEnumerator HostSession()
    {
        yield return StartCoroutine(FadeInOverlay());
        selectedRacerId = Random.Range(0, int.MaxValue);
        secondChoice = true;
        firstChoice = false;
        RemoteEventName.Register(HostEventName);
    }

    // The menu's two choices show only while nothing runs or covers the screen.
    public bool ChoicesShown
    {
        get { return !raceRunning && !overlayFading && !RaceCovered && !PopupOpen && !firstChoice && !secondChoice; }
    }

    // A popup holds the input (the other player lost, say): buttons drawn
    // over it would hide its words and take the taps meant for it.
    static bool PopupOpen
    {
        get { return PopupManager.Exists && PopupManager.Instance.HasOpenPopups; }
    }

    // The race level comes up under the HUD's cover (black until its racers
    // stand on the road); buttons drawn over it would float on black.
    static bool RaceCovered
    {
        get { return FadeOverlay.Exists && !FadeOverlay.Instance.IsStateZero(); }
    }

    public void OnFirstChoice()
    {
        firstChoice = true;
    }

    public void OnSecondChoice()
    {
        StartCoroutine(HostAndUncover());
    }

    // Hosting starts nothing the race could wait under a cover for: once it
    // is set up the overlay goes again, and with it the leave button comes
    // back.
    public IEnumerator HostAndUncover()
    {
        yield return StartCoroutine(HostSession());
        yield return StartCoroutine(FadeOutOverlay(0f));
        LookForGuest();
    }

    void LookForGuest()
    {
        if (hostEntry != null)
            hostEntry.Begin();
        hostingSession = Bluetooth.IsStarted;
        if (hostingSession)
        {
            Debug.Log("DuelRaceController: hosting; waiting for the other player");
            return;
        }
        // Nothing to wait for: the menu comes back rather than a dead end.
        Debug.LogError("DuelRaceController: hosting started no session");
        secondChoice = false;
    }

    // The lobby stands over the duel as it is, uncovered: it is a panel in
    // the screen's middle, and the duel's road and racers are what show
    // around it. A session that ends before the race (the player stopped
    // looking or declined, or the other player was lost) gives the duel's
    // menu back.
    void WatchHosting()
    {
        if (TwoDeviceRaceMenu.LobbyOpen)
        {
            if (lobbyShown)
                return;
            lobbyShown = true;
            Debug.Log("DuelRaceController: the lobby shows over the duel");
            return;
        }
        if (Bluetooth.IsStarted)
            return;
        hostingSession = false;
        secondChoice = false;
        lobbyShown = false;
        Debug.Log("DuelRaceController: hosting ended; the duel's menu is back");
    }

    void EndRace(string why)
    {
        if (!raceOver)
            Debug.Log("DuelRaceController: " + why + "; its leave button goes");
        raceOver = true;
    }

    // The leave button belongs to the race: gone under a cover, while the
    // running race is held (its pause menu has its own quit, with a
    // question), while a popup is open, while a hosted session runs (its
    // notice's close is the way back) and once the podium or the results show.
    public bool LeaveShown
    {
        get { return !overlayFading && !RaceCovered && !PopupOpen && !raceOver && !RaceHeld && !hostingSession; }
    }

    static bool RaceHeld
    {
        get
        {
            return RaceSession.isPausedGlobal && SingletonBehaviour<RaceSession>.Exists &&
                   SingletonBehaviour<RaceSession>.Instance.racing;
        }
    }

    public void OnLeaveChoice()
    {
        Debug.Log("DuelRaceController: leave button pressed");
        StartCoroutine(LeaveRace());
    }

    // The menu's column stays right of the HUD's ability button, left of its
    // meters and above its steering buttons and gauges, so no tap meant for
    // the HUD reaches it, and below the race's leave button, which a tap on
    // the menu's first button would otherwise share. The leave button sits
    // in the corner over the sky, away from the road the player swipes on to
    // steer and from every HUD control.
    public static readonly Rect RaceButton = new Rect(44f, 38f, 200f, 36f);
    public static readonly Rect HostButton = new Rect(44f, 84f, 200f, 36f);
    public static readonly Rect LeaveButton = new Rect(4f, 4f, 88f, 26f);
    public const string RaceKey = "duel_race";
    public const string HostKey = "duel_host";
    public const string LeaveKey = "duel_leave";

    string raceText;
    string hostText;
    string leaveText;

    // The buttons' words, in the game's language, looked up once.
    void LookUpButtonTexts()
    {
        LocalizationStringTable table = LocalizationStringTable.Instance;
        raceText = table.GetString(RaceKey);
        hostText = table.GetString(HostKey);
        leaveText = table.GetString(LeaveKey);
    }

    // The buttons' places are a 320x240 screen's: on a larger one they grow
    // with it, as the HUD does, and keep their places beside it.
    public void OnGUI()
    {
        if (leaveText == null)
            LookUpButtonTexts();
        float scale;
        Matrix4x4 previous = ImmediateGuiScale.Begin(out scale);
        DrawButtons(scale);
        GUI.transformMatrix = previous;
    }

    void DrawButtons(float scale)
    {
        if (ChoicesShown)
        {
            if (!menuPlacesLogged)
                LogMenuPlaces(scale);
            if (GUI.PushButton(RaceButton, raceText))
                OnFirstChoice();
            if (GUI.PushButton(HostButton, hostText))
                OnSecondChoice();
        }
        else
            menuPlacesLogged = false;
        if (LeaveShown && GUI.PushButton(LeaveButton, leaveText))
            OnLeaveChoice();
    }

    bool menuPlacesLogged;

    // Where the menu's buttons lie each time it shows, in screen pixels from
    // the bottom left as the HUD's tap areas are told, so a run can tell
    // that none lies over a HUD control.
    void LogMenuPlaces(float scale)
    {
        menuPlacesLogged = true;
        Debug.Log("DuelRaceController: the menu shows: race button at " + ScreenPlace(RaceButton, scale) +
                  ", host button at " + ScreenPlace(HostButton, scale));
    }

    static string ScreenPlace(Rect guiRect, float scale)
    {
        float height = Screen.height;
        return Mathf.RoundToInt(guiRect.xMin * scale) + " " + Mathf.RoundToInt(height - guiRect.yMax * scale) + " " +
               Mathf.RoundToInt(guiRect.xMax * scale) + " " + Mathf.RoundToInt(height - guiRect.yMin * scale);
    }
}
