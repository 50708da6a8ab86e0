using System.Collections.Generic;
using OrvexEngine;

// Plays its clip when its object's name is broadcast with PlaySoundEvent, so
// any code can make a named object sound. A pool of sources on the object
// lets the clip overlap itself; a request finding every source busy is dropped.
public class EventSoundPlayer : MonoBehaviour
{
    public static readonly string PlaySoundEvent;
    public const string BusyWarning = "EventSoundPlayer: every source is busy on ";

    public AudioSource source;
    public List<AudioSource> pool;
    // 0: the sound option, 1: the music option; any other value never plays.
    public int soundKind;
    public int poolSize = 1;
    public bool warnWhenBusy;

    static EventSoundPlayer()
    {
        PlaySoundEvent = "PlayEventSound";
    }

    public void Awake()
    {
        EventBus.AddListener(PlaySoundEvent, this, OnPlaySound);
    }

    public void Start()
    {
        pool = new List<AudioSource> { source };
        for (int i = 1; i < poolSize; ++i)
        {
            AudioSource extra = gameObject.AddComponent<AudioSource>();
            extra.clip = source != null ? source.clip : null;
            extra.playOnAwake = false;
            pool.Add(extra);
        }
    }

    public void OnDestroy()
    {
        EventBus.RemoveListenersOf(this);
    }

    public bool IsSoundEnabled()
    {
        OptionsRecord options = SaveManager.Options;
        if (soundKind == 0)
            return options.OptionB == 1;
        if (soundKind == 1)
            return options.OptionA == 1;
        return false;
    }

    // Payload: the object's name, or [name, grandparent's name] to tell
    // apart objects of one name under different owners.
    public void OnPlaySound(EventPayload payload)
    {
        if (!IsSoundEnabled() || !IsAddressed(payload))
            return;
        if (pool == null)
            return;
        foreach (AudioSource free in pool)
        {
            if (free != null && !free.isPlaying)
            {
                free.Play();
                return;
            }
        }
        if (warnWhenBusy)
            Debug.LogWarning(BusyWarning + name);
    }

    bool IsAddressed(EventPayload payload)
    {
        if (payload.Is<string[]>(0))
        {
            string[] names = payload.Get<string[]>(0);
            // Anything but a name and a grandparent's name addresses nobody.
            if (names.Length < 2 || names[0] != name)
                return false;
            Transform parent = transform.parent;
            Transform grandparent = parent != null ? parent.parent : null;
            return grandparent != null && names[1] == grandparent.name;
        }
        return payload.Is<string>(0) && payload.Get<string>(0) == name;
    }
}
