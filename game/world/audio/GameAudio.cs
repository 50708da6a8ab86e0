using System.Collections;
using System.Collections.Generic;
using Newtonsoft.Json.Linq;
using OrvexEngine;

// The game's sound service: plays effects, music, loops, ambience and
// stingers by their key in the sound table, from four pools of sources on its
// own game object. It never decides when: the race audio director derives
// from it. The player's options are read at every call.
// Fades and waits are coroutines of this component (GameAudioEffects.cs,
// GameAudioMusic.cs).
public partial class GameAudio : BaseBehaviour
{
    public const string TablePreference = "soundTable";
    const float SemitoneRatio = 1.05946f;

    public List<AudioSource> oneShotSources = new List<AudioSource>();
    public List<AudioSource> musicSources = new List<AudioSource>();
    public List<AudioSource> loopSources = new List<AudioSource>();
    public List<AudioSource> ambienceSources = new List<AudioSource>();
    public List<AudioSource> trackedSources = new List<AudioSource>();
    public Dictionary<string, int> playCounts = new Dictionary<string, int>();
    public Dictionary<string, SoundDefinition> definitions = new Dictionary<string, SoundDefinition>();
    List<SoundDefinition> definitionCursor = new List<SoundDefinition>();
    public float volumeScale = 1f;
    public bool ambienceChanging;
    public bool musicChanging;
    public bool duckActive;
    public bool duckReleased;
    public bool trackedDucked;
    public bool ready;
    // The data folder's file the table's clips are in; when the clips do not
    // load, the error names it. Empty, the clips come from elsewhere.
    public string clipsFile = "";

    // When the table may be read; the game utility's start-up by default.
    public static System.Func<bool> GameReady = () => GameUtility.Instance.GetLoadResponse().done;

    public override void Awake()
    {
        StartCoroutine(LoadTable());
    }

    public virtual void Update()
    {
        if (!ready)
            return;
        foreach (SoundDefinition definition in definitionCursor)
            if (definition.autoUnload)
                definition.TickUnload();
    }

    public override void OnDestroy()
    {
        EventBus.RemoveListenersOf(this);
        base.OnDestroy();
    }

    IEnumerator LoadTable()
    {
        while (!GameReady())
            yield return new WaitForEndOfFrame();
        LoadDefinitions(DataDocument.ReadObject(TablePreference));
        CheckClipsFile();
        ready = true;
    }

    // Without its clips file no sound of the table has a clip: said once,
    // naming the file; the game goes on silent.
    void CheckClipsFile()
    {
        if (string.IsNullOrEmpty(clipsFile) || definitions.Count == 0)
            return;
        foreach (SoundDefinition definition in definitions.Values)
        {
            if (SoundClips.Load(definition.resourcePath) != null)
                return;
            string path = System.IO.Path.Combine(Application.dataPath, clipsFile);
            Debug.LogError("GameAudio: the clips file " + path + (System.IO.File.Exists(path) ? " is damaged" : " is missing") +
                           "; the game goes on without its sounds");
            return;
        }
    }

    // A table that is missing or does not parse leaves no definitions (logged
    // by the reader): every play is then a logged no-op.
    void LoadDefinitions(JObject table)
    {
        foreach (KeyValuePair<string, JObject> member in DataDocument.ObjectMembers(table, "GameAudio", "sound"))
        {
            SoundDefinition definition = SoundDefinition.FromJson(member.Key, member.Value);
            playCounts[member.Key] = 0;
            definitions[member.Key] = definition;
        }
        definitionCursor = new List<SoundDefinition>(definitions.Values);
        foreach (string key in definitions.Keys)
            EventBus.AddListener(key + SoundDefinition.UnloadedSuffix, this, OnSoundUnloaded);
    }

    void OnSoundUnloaded(EventPayload payload)
    {
        DecrementPlayCount(payload.Get<string>(0));
    }

    public SoundDefinition GetDefinition(string key)
    {
        if (key == null)
        {
            Debug.LogError("GameAudio: no sound key given");
            return null;
        }
        SoundDefinition definition;
        if (!definitions.TryGetValue(key, out definition))
        {
            Debug.LogError("GameAudio: no sound " + key);
            return null;
        }
        return definition;
    }

    public AudioClip GetClip(string key)
    {
        SoundDefinition definition = GetDefinition(key);
        return definition != null ? definition.GetClip() : null;
    }

    public float GetVolume(string key)
    {
        SoundDefinition definition = GetDefinition(key);
        return definition != null ? definition.RandomVolume() * volumeScale : 0f;
    }

    public float GetPitch(string key)
    {
        SoundDefinition definition = GetDefinition(key);
        return definition != null ? definition.RandomPitch() : 0f;
    }

    public float GetVolumeScale()
    {
        return volumeScale;
    }

    public bool IsMusicPlaying(string key)
    {
        return PoolPlays(musicSources, key);
    }

    public bool IsAmbiencePlaying(string key)
    {
        return PoolPlays(ambienceSources, key);
    }

    bool PoolPlays(List<AudioSource> pool, string key)
    {
        SoundDefinition definition = GetDefinition(key);
        if (definition == null || definition.clip == null)
            return false;
        foreach (AudioSource source in pool)
            if (source != null && source.isPlaying && source.clip == definition.clip)
                return true;
        return false;
    }

    public static float SemitonePitch(float semitones)
    {
        return Mathf.Pow(SemitoneRatio, semitones);
    }

    static bool EffectsOn
    {
        get { return SaveManager.Options.soundOption == 1; }
    }

    static bool MusicOn
    {
        get { return SaveManager.Options.musicOption == 1; }
    }

    // The first source of the pool that is not playing, or a new one.
    protected AudioSource GetIdleSource(List<AudioSource> pool)
    {
        foreach (AudioSource source in pool)
            if (source != null && !source.isPlaying)
                return source;
        AudioSource added = CachedGameObject.AddComponent<AudioSource>();
        added.playOnAwake = false;
        pool.Add(added);
        return added;
    }

    static AudioSource FirstPlaying(List<AudioSource> pool)
    {
        foreach (AudioSource source in pool)
            if (source != null && source.isPlaying)
                return source;
        return null;
    }

    static AudioSource FirstIdle(List<AudioSource> pool)
    {
        foreach (AudioSource source in pool)
            if (source != null && !source.isPlaying)
                return source;
        return null;
    }

    // The definition when an effect of it may play now: effects on, known
    // key, not cooling down.
    SoundDefinition PlayableEffect(string key)
    {
        if (!EffectsOn)
            return null;
        SoundDefinition definition = GetDefinition(key);
        if (definition == null || definition.coolingDown)
            return null;
        return definition;
    }

    void StartCooldown(SoundDefinition definition)
    {
        if (definition.cooldown > 0f && !definition.coolingDown)
            StartCoroutine(definition.RunCooldown());
    }
}
