using System.Collections;
using System.Collections.Generic;
using OrvexEngine;

// The race scene's sound component: turns race events into sounds through
// the sound service it extends, owns the muffle (a sweep of the listener's
// high-pass cutoff, RaceAudioDirectorMuffle.cs), the race music and the audio
// side of the start, the finish and the two audio options. Handlers:
// RaceAudioDirectorEvents.cs; timed sounds: RaceAudioDirectorTimed.cs.
public partial class RaceAudioDirector : GameAudio
{
    public const int EmitterIdCount = 56;
    public const float MusicFade = 1.5f;
    public const float MusicOverlap = 0.1f;

    public string[] emitterKeys;
    public float rangeFar = 100f;
    public bool timedEffectActive;
    public float unusedSmall = 0.01f;
    public float comboTimer;
    public bool comboActive;
    public int comboCount = 1;
    public float comboWindow = 1.0f;
    public float emitterRange;
    public float positionalRange = 30f;
    public float positionalRangeWide = 40f;
    public int savedSoundOption;
    public int savedMusicOption;
    public bool inRace;
    public bool carryLoopOn;
    public int musicIndex;
    // The music a scene without a race plays from its start (the menu's, by
    // its name); none in a race, whose music starts with the race.
    public string startMusic = string.Empty;

    static readonly Dictionary<int, string> MusicKeys = new Dictionary<int, string>
    {
        { 0, "music_menu" }, { 1, "music_menu" }, { 1000, "music_world1_a" }, { 1001, "music_world1_b" },
        { 2000, "music_world2_a" }, { 2001, "music_world2_b" }, { 3000, "music_world3_a" },
        { 3001, "music_world3_b" }, { 3002, "music_world3_c" }, { 3003, "music_world3_d" },
        { 4000, "music_world4_a" }, { 4001, "music_world4_b" }, { 5000, "music_finale" },
    };

    // The world names, and the race setups the lobby offers, which all race
    // to the first world's music.
    static readonly Dictionary<string, int> MusicNames = new Dictionary<string, int>
    {
        { "menu", 0 }, { "woods", 1000 }, { "shore", 2000 }, { "peaks", 3000 }, { "caves", 4000 },
        { "classic", 1000 }, { "sprint", 1000 }, { "endurance", 1000 },
    };

    public static string MusicKeyFor(int index)
    {
        string key;
        if (MusicKeys.TryGetValue(index, out key))
            return key;
        Debug.LogError("RaceAudioDirector: no music " + index);
        return MusicKeys[0];
    }

    public static int MusicIndexFor(string name)
    {
        int index;
        return name != null && MusicNames.TryGetValue(name, out index) ? index : 0;
    }

    public override void Awake()
    {
        emitterKeys = EmitterKeys.Build(EmitterIdCount);
        base.Awake();
    }

    public override void Start()
    {
        RegisterHandlers();
        savedSoundOption = SaveManager.Options.soundOption;
        savedMusicOption = SaveManager.Options.musicOption;
        if (!string.IsNullOrEmpty(startMusic))
            StartCoroutine(PlayStartMusic());
    }

    // Once the sound table is read (a change asked for earlier finds no key),
    // a frame after the scene's start, when its first frame is shown.
    IEnumerator PlayStartMusic()
    {
        do
            yield return null;
        while (!ready);
        ChangeMusic(MusicIndexFor(startMusic));
    }

    void ChangeMusic(int index)
    {
        musicIndex = index;
        PlayMusic(MusicKeyFor(index), MusicFade, MusicOverlap);
    }
}
