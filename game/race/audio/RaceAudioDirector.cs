using System.Collections;
using System.Collections.Generic;
using OrvexEngine;

// The race scene's sound component: turns race events into sounds through
// the sound service it extends, owns the muffle (a fade of the listener's
// high-pass cutoff), the race music and the audio side of the start, the
// finish and the two audio options. Handlers: RaceAudioDirectorEvents.cs.
public partial class RaceAudioDirector : GameAudio
{
    public const int EmitterIdCount = 56;
    public const float MusicFade = 1.5f;
    public const float MusicOverlap = 0.1f;

    public string[] emitterKeys;
    Coroutine muffleFade;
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
    public int muffleCount;
    public bool muffled;
    // The cutoffs of the muffle fade when the configuration has none:
    // muffled from/to, open from/to, the targets apart in and out of a race.
    public float muffledFrom = 22000f;
    public float openFrom = 10f;
    public float muffledToInRace = 1200f;
    public float muffledToOutOfRace = 600f;
    public float openToInRace = 10f;
    public float openToOutOfRace = 10f;

    // The object whose listener the muffle filters: the race camera's, else
    // the scene's listener.
    public static System.Func<GameObject> ListenerObject = FindListener;

    static GameObject FindListener()
    {
        var listener = Object.FindObjectOfType(typeof(AudioListener)) as AudioListener;
        return listener != null ? listener.gameObject : null;
    }

    static readonly Dictionary<int, string> MusicKeys = new Dictionary<int, string>
    {
        { 0, "music_menu" }, { 1, "music_menu" }, { 1000, "music_world1_a" }, { 1001, "music_world1_b" },
        { 2000, "music_world2_a" }, { 2001, "music_world2_b" }, { 3000, "music_world3_a" },
        { 3001, "music_world3_b" }, { 3002, "music_world3_c" }, { 3003, "music_world3_d" },
        { 4000, "music_world4_a" }, { 4001, "music_world4_b" }, { 5000, "music_finale" },
    };

    static readonly Dictionary<string, int> MusicNames = new Dictionary<string, int>
    {
        { "menu", 0 }, { "woods", 1000 }, { "shore", 2000 }, { "peaks", 3000 }, { "caves", 4000 },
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
    }

    public void SetMuffle(bool on, bool force, float duration)
    {
        if (force)
            muffleCount = on ? 1 : 0;
        else
            muffleCount += on ? 1 : -1;
        muffled = muffleCount > 0;
        AudioHighPassFilter filter = FindFilter();
        if (filter == null)
            return;
        if (muffleFade != null)
            StopCoroutine(muffleFade);
        if (muffled)
            muffleFade = StartCoroutine(FadeCutoff(filter, Cutoff("muffle_from", muffledFrom),
                inRace ? Cutoff("muffle_to_race", muffledToInRace) : Cutoff("muffle_to", muffledToOutOfRace), duration));
        else
            muffleFade = StartCoroutine(FadeCutoff(filter, Cutoff("muffle_open_from", openFrom),
                inRace ? Cutoff("muffle_open_to_race", openToInRace) : Cutoff("muffle_open_to", openToOutOfRace), duration));
    }

    // A cutoff from the configuration table; the scene's value when absent.
    static float Cutoff(string key, float sceneValue)
    {
        float value;
        GameConfig.TryGetFloat(key, out value, sceneValue);
        return value;
    }

    AudioHighPassFilter FindFilter()
    {
        GameObject target = ListenerObject();
        if (target == null)
            return null;
        var filter = target.GetComponent<AudioHighPassFilter>();
        if (filter == null)
        {
            filter = target.AddComponent<AudioHighPassFilter>();
            if (filter == null)
                return null;
            filter.cutoffFrequency = Cutoff("muffle_open_from", openFrom);
        }
        return filter;
    }

    IEnumerator FadeCutoff(AudioHighPassFilter filter, float from, float to, float duration)
    {
        for (float elapsed = 0f; elapsed < duration && filter != null; elapsed += Time.deltaTime)
        {
            filter.cutoffFrequency = Mathf.Lerp(from, to, elapsed / duration);
            yield return null;
        }
        if (filter != null)
            filter.cutoffFrequency = to;
        muffleFade = null;
    }

    void ChangeMusic(int index)
    {
        musicIndex = index;
        PlayMusic(MusicKeyFor(index), MusicFade, MusicOverlap);
    }
}
