using OrvexEngine;

// The visible part of a power-up a racer carries for some seconds: shown
// when it starts, counting down, following the race's pause state, hidden at
// the end. Its owner ticks it every frame while it is in use; every start,
// end and tick is announced.
public class TimedEffect : BaseBehaviour, IRacerEffect
{
    public const string EffectStarted = "EffectStarted";
    public const string EffectEnded = "EffectEnded";
    // The fraction of the run left, for the on-screen gauges.
    public const string EffectProgress = "EffectProgress";

    public GameObject owner;
    public ParticleSystem[] particleSystems = new ParticleSystem[0];
    // Set by the owner: the effect then hides itself at the end of its run.
    public bool isRunning;
    public float defaultDuration;
    public float duration;
    public float remaining;

    public bool IsRunning
    {
        get { return isRunning; }
    }

    public GameObject Owner
    {
        get { return owner; }
        set { owner = value; }
    }

    protected string TypeName
    {
        get { return GetType().FullName; }
    }

    public override void Awake()
    {
        CollectParticleSystems();
    }

    public virtual void CollectParticleSystems()
    {
        particleSystems = GetComponentsInChildren<ParticleSystem>(true);
    }

    public virtual void Activate()
    {
        if (CachedGameObject != null)
            CachedGameObject.SetActive(true);
        duration = remaining = defaultDuration;
        EventBus.Broadcast(EffectStarted, owner, TypeName, duration);
    }

    public virtual void Activate(float seconds)
    {
        duration = remaining = seconds;
        CachedGameObject.SetActive(true);
        EventBus.Broadcast(EffectStarted, owner, TypeName, seconds);
    }

    public virtual void Deactivate()
    {
        if (CachedGameObject != null)
            CachedGameObject.SetActive(false);
        isRunning = false;
        EventBus.Broadcast(EffectEnded, owner, TypeName);
    }

    public virtual void Tick()
    {
        if (FollowPause(particleSystems))
            return;
        if (!RaceServices.TimersStand)
            remaining -= Time.deltaTime;
        EventBus.Broadcast(EffectProgress, owner, remaining / duration);
        if (remaining <= 0f && isRunning && CachedGameObject.activeSelf)
            Deactivate();
    }

    // Pauses the systems while the race is paused and plays those that are
    // paused otherwise; true while paused.
    public static bool FollowPause(ParticleSystem[] systems)
    {
        bool paused = RaceServices.IsPaused;
        foreach (ParticleSystem system in systems)
        {
            if (system == null)
                continue;
            if (paused)
                system.Pause();
            else if (system.isPaused)
                system.Play();
        }
        return paused;
    }
}
