using System;
using OrvexEngine;

// The screen over the running race: the controls, the mission banner, the
// instruction hints, the white cover of the fades and the continue offer
// after a crash.
public partial class RaceOverlayScreen : MenuScreen
{
    // [int command, string key, optional float seconds]
    public const string InstructionEvent = "RaceInstruction";
    public const string MissionNewsEvent = "RaceMissionNews";
    // The race's release: from then on the player steers.
    public const string RaceControlsEvent = RaceEvents.RaceStart;
    public const string RaceOverEvent = RaceSession.RaceOverEvent;
    public const string CrashEvent = "RacePlayerCrashed";
    // [GameObject player]
    public const string FirstBoostAnnouncedEvent = "RaceFirstBoostHint";
    public const string FirstAbilityAnnouncedEvent = "RaceFirstAbilityHint";
    public const string OverlayHiddenEvent = "RaceOverlayHidden";
    // [float seconds]
    public const string CoverEvent = "RaceOverlayCover";
    public const string UncoverEvent = "RaceOverlayUncover";
    public const float DefaultHintSeconds = 1.75f;
    public const float AnnouncedHintSeconds = 2.5f;
    public const string PodiumLog = "RaceOverlayScreen: the race's HUD and controls go for the podium frame ";
    public const string ThroughLog = "RaceOverlayScreen: the player is through; the HUD and controls go frame ";

    public static bool continueRunning;
    public static object[] lastInstruction;
    public static bool instructionReceived;
    // Set by the first boost and ability hint of a race.
    public static bool boostHintShown;
    public static bool abilityHintShown;

    public SequencePlayerGroup missionBanner;
    public bool bannerBusy;
    public GameObject hintRoot;
    public GameObject hintAccent;
    public SequencePlayer hintPlayer;
    public LocalizedImage hintImage;
    public bool tapWaiting;
    public GameObject controlsObject;
    public SequencePlayer controlsPlayer;
    public GameObject hudRoot;
    public GameObject secondDisplay;
    public GameObject continueMarker;
    public ToolkitSprite coverSprite;
    public SequencePlayer effectPlayer;
    // The race displays: 0 and 1 come with the boost hint, 2 and 3 with the ability hint.
    public GameObject[] raceDisplays = new GameObject[4];
    public bool raceStarted;
    public bool quitting;
    // Each announcement once per race.
    public int boostAnnouncements;
    public int abilityAnnouncements;

    static IRaceOverlayServices Services
    {
        get { return RaceOverlayServices.Current; }
    }

    public override void Awake()
    {
        base.Awake();
        EventBus.AddListener(InstructionEvent, this, OnInstruction);
        EventBus.AddListener(CrashEvent, this, p => OnCrash());
        EventBus.AddListener(RaceControlsEvent, this, p => OnRaceControls());
        EventBus.AddListener(RaceOverEvent, this, p => OnRaceOver());
        EventBus.AddListener(MissionNewsEvent, this, p => StartCoroutine(ShowMissionBanner()));
        EventBus.AddListener(CoverEvent, this, p => StartCoroutine(CoverOver(Seconds(p))));
        EventBus.AddListener(UncoverEvent, this, p => StartCoroutine(UncoverOver(Seconds(p))));
        EventBus.AddListener(CoverRequestEvent, this, OnCoverRequest);
        EventBus.AddListener(UncoverRequestEvent, this, OnUncoverRequest);
        EventBus.AddListener(RaceSessionEvents.LoadingFinished, this, p => OnRaceSetUp());
        EventBus.AddListener(RaceSessionEvents.TrackStands, this, p => OnRaceSetUp());
        EventBus.AddListener(PodiumLogic.PodiumStarted, this, p => OnPodium());
        EventBus.AddListener(RacerController.RaceEndedFirst, this, p => OnPlayerThrough());
        EventBus.AddListener(RacerController.RaceEndedPlaced, this, p => OnPlayerThrough());
    }

    public override void OnDestroy()
    {
        EventBus.RemoveListenersOf(this);
        base.OnDestroy();
    }

    static float Seconds(EventPayload payload)
    {
        return payload.Is<float>(0) ? payload.Get<float>(0) : 0f;
    }

    // The player's tap ends a hint that waits for it.
    public void OnTap()
    {
        tapWaiting = false;
    }

    public void OnInstruction(EventPayload payload)
    {
        var instruction = new object[payload.Count];
        for (int i = 0; i < payload.Count; ++i)
            instruction[i] = MenuPanel.Argument(payload, i);
        int command = payload.Is<int>(0) ? payload.Get<int>(0) : 0;
        string key = payload.Count > 1 ? MenuPanel.Argument(payload, 1) as string : null;
        float seconds = payload.Count > 2 && payload.Is<float>(2) ? payload.Get<float>(2) : DefaultHintSeconds;
        if (command == 0)
            return;
        RunInstruction(command, key, seconds);
        lastInstruction = instruction;
        instructionReceived = true;
    }

    void RunInstruction(int command, string key, float seconds)
    {
        if (command >= 1 && command <= (int)RaceInstruction.LastEffect)
            PlayEffect(command);
        else if (command == (int)RaceInstruction.FirstBoostHint)
        {
            ShowDisplays(0, 1);
            Announce(ref boostAnnouncements, FirstBoostAnnouncedEvent);
            boostHintShown = true;
            StartCoroutine(ShowHint(key, false, WaitSeconds(AnnouncedHintSeconds)));
        }
        else if (command == (int)RaceInstruction.FirstAbilityHint)
        {
            ShowDisplays(2, 3);
            Announce(ref abilityAnnouncements, FirstAbilityAnnouncedEvent);
            abilityHintShown = true;
            StartCoroutine(ShowHint(key, false, WaitSeconds(AnnouncedHintSeconds)));
        }
        else if (command == (int)RaceInstruction.TimedHint)
            StartCoroutine(ShowHint(key, false, WaitSeconds(seconds)));
        else if (command == (int)RaceInstruction.TapHint)
            StartCoroutine(ShowHint(key, true, WaitForTap()));
    }

    void PlayEffect(int command)
    {
        if (effectPlayer == null)
            return;
        effectPlayer.gameObject.SetActive(true);
        ParticleSystem particles = effectPlayer.GetComponent<ParticleSystem>();
        if (particles != null)
            particles.Clear(true);
        string sequence = Enum.GetName(typeof(RaceInstruction), command) ?? command.ToString(System.Globalization.CultureInfo.InvariantCulture);
        effectPlayer.PlayByName(sequence, false);
    }

    void ShowDisplays(int first, int second)
    {
        SetShown(raceDisplays[first], true);
        SetShown(raceDisplays[second], true);
    }

    static void Announce(ref int count, string announcement)
    {
        if (count++ == 0)
            EventBus.Broadcast(announcement, RaceSession.PlayerObject);
    }

    public void OnCrash()
    {
        SetShown(hudRoot, false);
        EventBus.Broadcast(OverlayHiddenEvent);
        RaceSession.isPausedGlobal = true;
        if (!continueRunning)
            SharedRoutineHost.Get().StartCoroutine(OfferContinue());
    }

    public void OnRaceControls()
    {
        raceStarted = true;
        boostAnnouncements = abilityAnnouncements = 0;
        SharedRoutineHost.Get().StartCoroutine(RevealControls());
        RefreshDisplays();
    }

    // The podium ends the player's race: the HUD and the steering controls
    // go, so none of them stands over the podium or beside the results.
    public void OnPodium()
    {
        SetShown(hudRoot, false);
        SetShown(controlsObject, false);
        Debug.Log(PodiumLog + Time.frameCount);
    }

    // Over the line or placed after a knock-out, the player steers no more:
    // no control is left standing until the podium or the results.
    public void OnPlayerThrough()
    {
        SetShown(hudRoot, false);
        SetShown(controlsObject, false);
        Debug.Log(ThroughLog + Time.frameCount);
    }

    public void OnRaceOver()
    {
        SetShown(hudRoot, false);
        SetShown(controlsObject, false);
        SetShown(continueMarker, false);
        SetShown(secondDisplay, false);
        StartCoroutine(CloseWhenBannersIdle());
    }

    public void RefreshMissionBanner()
    {
        if (Services.CurrentMissionStatus == 0)
            StartCoroutine(ShowMissionBanner());
        else if (missionBanner != null)
            missionBanner.gameObject.SetActive(false);
    }

    // Outside tutorials a started race shows all its displays.
    public void RefreshDisplays()
    {
        if (!raceStarted || Tutorial.IsRunning())
            return;
        foreach (GameObject display in raceDisplays)
            SetShown(display, true);
    }
}
