using OrvexEngine;

// Asks the race's sound director to play a sound at this object when it
// starts, and to stop it when the race ends or the object goes. It only
// carries the values; the director decides what they mean.
public class SoundEmitter : MonoBehaviour
{
    public const string PlayEvent = "SoundEmitterPlay";
    public const string StopEvent = "SoundEmitterStop";
    static readonly string[] StopEvents =
    {
        "RaceEndedFirst", "RaceEndedPlaced", "RaceResultsSaved", "ChaseTargetDefeated", "RacerInputDisabled",
    };

    public int soundId;
    public float delay;
    public bool looping;
    public float volume;
    public float range;
    public float pitch;
    public bool volumeSet;
    public bool rangeSet;
    public bool pitchSet;

    public void Start()
    {
        foreach (string name in StopEvents)
            EventBus.AddListener(name, this, OnStopEvent);
        Play();
    }

    void OnStopEvent(EventPayload payload)
    {
        Stop();
    }

    public void OnDestroy()
    {
        EventBus.RemoveListenersOf(this);
        Stop();
    }

    public virtual void Stop()
    {
        EventBus.Broadcast(StopEvent, gameObject, soundId, looping);
    }

    public virtual void Play()
    {
        EventBus.Broadcast(PlayEvent, gameObject, looping, delay, volumeSet, volume, rangeSet, range, soundId, pitchSet, pitch);
    }
}
