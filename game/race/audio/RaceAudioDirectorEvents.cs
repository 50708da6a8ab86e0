using System.Collections;
using OrvexEngine;

// The director's event handlers: the race's start and finish, music, the
// audio options, emitter requests, the timer-cue combo and the carry loop.
public partial class RaceAudioDirector
{
    const int ComboMax = 20;
    const int ShortComboKeys = 10;
    const float StingerDuck = 0.25f;

    // Per finishing place 1, 2, 3 and the others: tracked duck time, stinger, one-shot.
    static readonly float[] PlaceDuckTimes = { 1.0f, 0.6f, 0.4f, 0.4f };
    static readonly string[] PlaceStingers = { "finish_first_sting", "finish_second_sting", "finish_third_sting", "finish_other_sting" };
    static readonly string[] PlaceShots = { "finish_first", "finish_second", "finish_third", "finish_other" };
    const float OtherPlaceFade = 0.4f;
    const float OtherPlaceVolume = 0.7f;

    public const string CarryStartKey = "carry_start";
    public const string CarryLoopKey = "carry_loop";
    public const string CarryEndKey = "carry_end";
    public const string BoostLoopKey = "boost_loop";
    public const string FinishLineSting = "finish_line_sting";
    public const string FinishLineShot = "finish_line";

    void Listen(string name, EventListener handler)
    {
        EventBus.AddListener(name, this, handler);
    }

    void RegisterHandlers()
    {
        Listen("RacePrepared", p => { SetMuffle(true, false, 0f); DuckTracked(0.05f, 1.0f); });
        Listen("SoundCue071", p => { SetMuffle(true, false, 0f); DuckTracked(0.0f, 1.5f); });
        foreach (string name in new[] { "RaceStart", "SoundCue043", "SoundCue044", "SoundCue072" })
            Listen(name, p => Unmuffle());
        Listen("SoundCue034", p => { inRace = false; SetMuffle(false, true, 0f); });
        Listen("SoundCue114", p => SetMuffle(p.Get<bool>(0), false, 0f));
        Listen("SoundCue115", p => SetMuffle(p.Get<bool>(0), true, 0f));
        Listen("RaceEndedFirst", p => RaceEnded(1));
        Listen("RaceEndedPlaced", p => RaceEnded(p.Get<int>(0)));
        Listen("FinishLineCrossed", p => FinishLineCrossed());
        Listen("RaceResultsSaved", p => { inRace = false; SetMuffle(false, true, 0f); StopAllTracked(); });

        foreach (string name in new[] { "RaceBegun", "SoundCue066", "SoundCue099" })
            Listen(name, p => StartTrackMusic());
        Listen("SoundCue105", MusicWithCurves);
        Listen("SoundCue102", p => StopMusic(p.Count > 0 ? p.Get<float>(0) : 0f));
        Listen("SoundCue103", p => MusicFromPayload(p));
        Listen("SoundCue104", p => MusicFromPayload(p));
        Listen("MusicOptionChanged", p => MusicOptionChanged(p.Get<bool>(0)));
        Listen("OverlayAudioOff", p => AudioOff());
        Listen("LoginAudioOff", p => AudioOff());
        Listen("OverlayAudioOn", p => AudioOn());
        Listen("LoginAudioOn", p => AudioOn());
        Listen("SoundOptionChanged", p => StopAllTracked());
        Listen("SoundCue033", p => ContentMusic());
        Listen(RacerController.CollectableTaken, CollectableTaken);

        Listen(SoundEmitter.PlayEvent, EmitterPlay);
        Listen(SoundEmitter.StopEvent, EmitterStop);
        Listen("TimerCue", TimerCue);
        Listen("TimedEffectStarted", p => timedEffectActive = true);
        Listen("TimedEffectStopped", p => timedEffectActive = false);
        Listen("CarryChanged", CarryChanged);
        Listen(SoundCueOnStart.CueEvent, ButtonCue);
        RegisterCueTables();
        RegisterVariation();
    }

    // Two of the button cues share one key.
    static string ButtonCueKey(string name)
    {
        return name == "ui_cancel" ? "ui_back" : name;
    }

    void ButtonCue(EventPayload p)
    {
        if (p.Count < 2 || !p.Is<ClickButton>(0) || !p.Is<string>(1))
            return;
        var button = p.Get<ClickButton>(0);
        string name = p.Get<string>(1);
        if (button == null || System.Array.IndexOf(SoundCueOnStart.CueNames, name) < 0)
            return;
        string key = ButtonCueKey(name);
        button.Clicked += clicked => PlaySound(key);
    }

    void Unmuffle()
    {
        SetMuffle(false, true, 0f);
        trackedDucked = false;
        duckReleased = true;
    }

    void RaceEnded(int place)
    {
        int row = place >= 1 && place <= 3 ? place - 1 : 3;
        DuckTracked(0.0f, PlaceDuckTimes[row]);
        StopMusic(row == 3 ? OtherPlaceFade : 0f);
        PlayStinger(PlaceStingers[row], StingerDuck, false);
        if (row == 3)
            PlaySound(PlaceShots[row], 0f, null, 0f, OtherPlaceVolume);
        else
            PlaySound(PlaceShots[row]);
    }

    void FinishLineCrossed()
    {
        inRace = false;
        SetMuffle(false, true, 0f);
        StopAllTracked();
        PlayStinger(FinishLineSting, StingerDuck, false);
        PlaySound(FinishLineShot);
    }

    void MusicFromPayload(EventPayload p)
    {
        int index = p.Is<string>(0) ? MusicIndexFor(p.Get<string>(0)) : p.Get<int>(0);
        ChangeMusic(index);
    }

    // The running track's id, for its music: the selection the race scene applies.
    public static System.Func<string> CurrentTrackId = () =>
        SaveManager.Data != null ? SaveManager.Data.GetSelectionNameOrDefault() : null;

    // The track's music, named in the log so a silent run still shows what
    // played; a track the catalogue lacks plays the first music.
    void StartTrackMusic()
    {
        string id = CurrentTrackId();
        CountedItem track = id != null ? CountedItemCatalog.TryGetItem(id) : null;
        int index = track != null ? MusicIndexFor(track.musicName) : 0;
        Debug.Log("RaceAudioDirector: the race's music " + MusicKeyFor(index) + " for track " + (id ?? "none") +
                  (track != null ? "" : " (not in the catalogue)"));
        StartRaceMusic(index);
    }

    // Content with a music of its own, by the content definition's name.
    static readonly System.Collections.Generic.Dictionary<string, int> ContentMusicIndices =
        new System.Collections.Generic.Dictionary<string, int>
    {
        { "boss_peaks", 3002 }, { "boss_shore", 2001 }, { "boss_woods", 1001 }, { "boss_caves", 4001 },
    };
    const float ContentMusicFade = 2.0f;
    const float ContentMusicOverlap = 1.0f;

    // The name of the content catalogue's definition of an id; null without one.
    public static System.Func<string, string> ContentName = id => null;

    // The music changes, but the race's music choice stays for the options' restart.
    void ContentMusic()
    {
        string name = ContentName(RaceState.currentContentId);
        int index;
        if (name == null || !ContentMusicIndices.TryGetValue(name, out index))
            return;
        PlayMusic(MusicKeyFor(index), ContentMusicFade, ContentMusicOverlap);
    }

    public const string CollectableKey = "collectable";
    public const string CollectableLateKey = "collectable_late";
    const int LateMissionStage = 3;

    // Items the missions count, and the content kinds 3 to 5, make no sound here.
    void CollectableTaken(EventPayload p)
    {
        string item = p.Count > 0 && p.Is<string>(0) ? p.Get<string>(0) : null;
        if (item != null && CollectableServices.IsExcluded != null && CollectableServices.IsExcluded(item))
            return;
        RaceContentRules content = PowerupServices.CurrentContent;
        if (content != null && content.kind >= 3 && content.kind <= 5)
            return;
        int stage = PowerupServices.MissionStage != null ? PowerupServices.MissionStage() : 0;
        PlaySound(stage >= LateMissionStage ? CollectableLateKey : CollectableKey);
    }

    // [music index or name, fade-out curve, fade-in curve, duration]
    void MusicWithCurves(EventPayload p)
    {
        if (p.Count < 4 || !p.Is<AnimationCurve>(1) || !p.Is<AnimationCurve>(2))
            return;
        musicIndex = p.Is<string>(0) ? MusicIndexFor(p.Get<string>(0)) : p.Get<int>(0);
        PlayMusicWithCurves(MusicKeyFor(musicIndex), p.Get<AnimationCurve>(1), p.Get<AnimationCurve>(2), p.Get<float>(3));
    }

    // Starting the race music.
    public void StartRaceMusic(int index)
    {
        ChangeMusic(index);
        inRace = true;
    }

    void MusicOptionChanged(bool on)
    {
        if (!on)
            StopMusic(0f);
        else
            PlayMusic(MusicKeyFor(musicIndex), MusicFade, MusicOverlap);
    }

    void AudioOff()
    {
        Debug.LogError("RaceAudioDirector: audio off for an overlay");
        OptionsRecord options = SaveManager.Options;
        savedSoundOption = options.soundOption;
        savedMusicOption = options.musicOption;
        if (savedSoundOption == 1)
        {
            options.soundOption = 0;
            EventBus.Broadcast("SoundOptionChanged", false);
        }
        if (savedMusicOption == 1)
        {
            options.musicOption = 0;
            EventBus.Broadcast("MusicOptionChanged", false);
        }
    }

    void AudioOn()
    {
        Debug.LogError("RaceAudioDirector: audio back after an overlay");
        OptionsRecord options = SaveManager.Options;
        if (savedSoundOption == 1)
        {
            options.soundOption = 1;
            EventBus.Broadcast("SoundOptionChanged", true);
        }
        if (savedMusicOption == 1)
        {
            options.musicOption = 1;
            EventBus.Broadcast("MusicOptionChanged", true);
        }
        SaveManager.SaveOptionsOnly();
    }

    // A screen that keeps the audio as it is across focus changes is up.
    public static System.Func<bool> ScreenBlocking = () => false;

    public void OnApplicationFocus(bool focused)
    {
        if (ScreenBlocking())
            return;
        OptionsRecord options = SaveManager.Options;
        if (!focused)
        {
            savedSoundOption = options.soundOption;
            savedMusicOption = options.musicOption;
            options.SetOptionB(0);
            options.SetOptionA(0);
            StopMusic(0f);
            return;
        }
        if (savedSoundOption == 1)
            options.SetOptionB(1);
        if (savedMusicOption == 1)
        {
            options.SetOptionA(1);
            PlayMusic(MusicKeyFor(musicIndex), MusicFade, MusicOverlap);
        }
        SaveManager.SaveOptionsOnly();
    }

    string EmitterKey(int id)
    {
        return id > 0 && id < emitterKeys.Length ? emitterKeys[id] : null;
    }

    void EmitterPlay(EventPayload p)
    {
        int id = p.Get<int>(7);
        if (id == 0)
            return;
        float? pitch = p.Get<bool>(8) ? p.Get<float>(9) : (float?)null;
        float maxDistance = p.Get<bool>(5) ? p.Get<float>(6) : emitterRange;
        float volumeFactor = p.Get<bool>(3) ? p.Get<float>(4) : 0f;
        PlayAt(EmitterKey(id), p.Get<GameObject>(0), p.Get<bool>(1), 0f, maxDistance, pitch, p.Get<float>(2), volumeFactor);
    }

    void EmitterStop(EventPayload p)
    {
        int id = p.Get<int>(1);
        var target = p.Get<GameObject>(0);
        if (id == 0 || !p.Get<bool>(2) || target == null)
            return;
        StopSound(EmitterKey(id), new System.Collections.Generic.List<AudioSource>(target.GetComponents<AudioSource>()), 0f, 0f);
    }

    public static string ComboKey(int count, bool shortTable)
    {
        if (shortTable)
            return "combo_short_" + Mathf.Min(count, ShortComboKeys);
        return "combo_" + count;
    }

    void TimerCue(EventPayload p)
    {
        var target = p.Get<GameObject>(0);
        GameObject player = RaceServices.Session != null ? RaceServices.Session.PlayerObject : null;
        bool isPlayer = target != null && target == player;
        if (isPlayer)
        {
            if (!comboActive)
            {
                StartCoroutine(ComboWindow());
            }
            else
            {
                comboTimer = comboWindow;
                if (comboCount < ComboMax)
                    ++comboCount;
            }
        }
        if (target == null)
            return;
        string key = isPlayer ? ComboKey(comboCount, timedEffectActive) : ComboKey(1, false);
        PlayAt(key, target, false, 0f, positionalRange);
    }

    IEnumerator ComboWindow()
    {
        comboTimer = comboWindow;
        comboActive = true;
        while (comboTimer > 0f)
        {
            yield return new WaitForEndOfFrame();
            comboTimer -= Time.deltaTime;
        }
        comboTimer = 0f;
        comboCount = 1;
        comboActive = false;
    }

    void CarryChanged(EventPayload p)
    {
        var racer = p.Get<GameObject>(1);
        if (!RacerTags.IsPlayer(racer))
            return;
        if (p.Get<bool>(0))
        {
            PlaySound(CarryStartKey);
            PlayTracked(CarryLoopKey, true);
            carryLoopOn = true;
            return;
        }
        StopTracked(CarryLoopKey);
        StopSound(BoostLoopKey, new System.Collections.Generic.List<AudioSource>(racer.GetComponents<AudioSource>()), 0f, 0f);
        PlaySound(CarryEndKey);
        carryLoopOn = false;
    }
}
