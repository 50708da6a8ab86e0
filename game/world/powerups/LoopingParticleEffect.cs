using OrvexEngine;

// Particles that are always running: they only pause and resume with the
// race, never time out and announce nothing.
public sealed class LoopingParticleEffect : TimedEffect
{
    public ParticleSystem[] ownSystems = new ParticleSystem[0];
    public ParticleSystem mainSystem;

    public override void Awake()
    {
        ownSystems = GetComponentsInChildren<ParticleSystem>(true);
        mainSystem = GetComponent<ParticleSystem>();
        foreach (ParticleSystem system in ownSystems)
            system.playOnAwake = false;
        CollectParticleSystems();
    }

    public override void Activate()
    {
    }

    public override void Activate(float seconds)
    {
    }

    public override void Deactivate()
    {
    }

    public override void Tick()
    {
        FollowPause(ownSystems);
        FollowPause(new[] { mainSystem });
    }

    // Kept for the prefabs that call it; there is nothing to refresh.
    public void Refresh()
    {
    }
}
