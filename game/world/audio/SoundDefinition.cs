using System.Collections;
using Newtonsoft.Json.Linq;
using OrvexEngine;

// One entry of the sound table: where the clip lives, its volume and pitch
// (fixed or drawn from a range per play), a repeat cooldown and whether an
// idle clip is released again on its own.
public sealed class SoundDefinition
{
    public const string UnloadedSuffix = "SoundUnloaded";
    const float ReuseExtension = 2.0f;
    const float FirstLoadGrace = 5.0f;

    public string resourcePath;
    public string key;
    public AudioClip clip;
    public float volume;
    public float unloadTimer;
    public bool autoUnload;
    public float cooldownElapsed;
    public float cooldown;
    public bool coolingDown;
    public float? minPitch;
    public float? maxPitch;
    public float? minVolume;
    public float? maxVolume;

    public SoundDefinition()
    {
        autoUnload = true;
    }

    // One member object of the sound table; lenient: what is missing or does
    // not parse reads as 0, false or the empty text.
    public static SoundDefinition FromJson(string key, JObject member)
    {
        var definition = new SoundDefinition();
        definition.key = key;
        definition.volume = MissionNode.Float(member, "volume");
        definition.resourcePath = MissionNode.Text(member, "path") ?? string.Empty;
        definition.autoUnload = MissionNode.Bool(member, "autoUnload", false);
        definition.cooldown = MissionNode.Float(member, "cooldown");
        definition.minPitch = OptionalFloat(member, "minPitch");
        definition.maxPitch = OptionalFloat(member, "maxPitch");
        definition.minVolume = OptionalFloat(member, "minVolume");
        definition.maxVolume = OptionalFloat(member, "maxVolume");
        return definition;
    }

    // Set only when the member's text is non-empty.
    static float? OptionalFloat(JObject member, string name)
    {
        if (!MissionNode.HasValue(member[name]))
            return null;
        return MissionNode.Float(member, name);
    }

    public bool HasPitchRange
    {
        get { return minPitch.HasValue && maxPitch.HasValue; }
    }

    public bool HasVolumeRange
    {
        get { return minVolume.HasValue && maxVolume.HasValue; }
    }

    public float RandomPitch()
    {
        return HasPitchRange ? Random.Range(minPitch.Value, maxPitch.Value) : 1.0f;
    }

    public float RandomVolume()
    {
        return HasVolumeRange ? Random.Range(minVolume.Value, maxVolume.Value) : volume;
    }

    public bool IsLoaded
    {
        get { return clip != null; }
    }

    public float CooldownElapsed
    {
        get { return cooldownElapsed; }
    }

    // Every reuse keeps an auto-unloaded clip 2 s longer, without bound.
    public AudioClip GetClip()
    {
        if (clip != null)
        {
            unloadTimer += ReuseExtension;
            return clip;
        }
        Object loaded = SoundClips.Load(resourcePath);
        if (loaded != null && !(loaded is AudioClip))
            throw new System.InvalidCastException("Sound " + key + ": " + resourcePath + " is not an audio clip");
        clip = PlayableClip((AudioClip)loaded);
        if (clip != null)
            unloadTimer = clip.length + FirstLoadGrace;
        return clip;
    }

    // A missing clip, or one whose data did not decode (no samples), plays
    // nothing: said once per load, naming the file, instead of a silent play.
    AudioClip PlayableClip(AudioClip loaded)
    {
        if (loaded == null)
        {
            Debug.LogError("Sound " + key + ": no audio clip at " + resourcePath);
            return null;
        }
        if (loaded.samples > 0)
            return loaded;
        Debug.LogError("Sound " + key + ": the clip at " + resourcePath + " is damaged (it holds no sound)");
        return null;
    }

    // One frame of the idle timer; it runs whether or not the clip plays.
    public void TickUnload()
    {
        if (clip == null)
            return;
        unloadTimer -= Time.deltaTime;
        if (unloadTimer >= 0f)
            return;
        SoundClips.Unload(clip);
        clip = null;
        EventBus.Broadcast(key + UnloadedSuffix, key);
    }

    public IEnumerator RunCooldown()
    {
        coolingDown = true;
        while (cooldownElapsed < cooldown)
        {
            cooldownElapsed += Time.deltaTime;
            yield return null;
        }
        cooldownElapsed = 0f;
        coolingDown = false;
    }
}
