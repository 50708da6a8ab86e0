using OrvexEngine;

// The shield around a racer: particles that spin about the racer's vertical
// axis and restart on every activation; every end, by time or by a hit, is
// announced as ShieldBroken.
public sealed class ShieldEffect : TimedEffect
{
    public const string ShieldBroken = "ShieldBroken";

    public ParticleSystem[] childSystems = new ParticleSystem[0];
    public ParticleSystem mainSystem;
    public float spinSpeed;

    public override void CollectParticleSystems()
    {
        childSystems = GetComponentsInChildren<ParticleSystem>(true);
        mainSystem = GetComponent<ParticleSystem>();
        foreach (ParticleSystem system in childSystems)
            system.playOnAwake = false;
        base.CollectParticleSystems();
    }

    public override void Activate()
    {
        base.Activate();
        RestartParticles();
    }

    public override void Activate(float seconds)
    {
        base.Activate(seconds);
        RestartParticles();
    }

    void RestartParticles()
    {
        foreach (ParticleSystem system in childSystems)
            system.time = 0f;
        if (mainSystem != null)
            mainSystem.Play(true);
    }

    public override void Tick()
    {
        CachedTransform.Rotate(0f, Time.deltaTime * spinSpeed, 0f);
        base.Tick();
    }

    public override void Deactivate()
    {
        base.Deactivate();
        EventBus.Broadcast(ShieldBroken, owner);
    }

    // Sent when the shield object is switched off.
    public void OnDisable()
    {
        ResetParticles();
    }

    public void ResetParticles()
    {
        foreach (ParticleSystem system in childSystems)
        {
            if (system == null)
                continue;
            system.time = 0f;
            system.Clear();
        }
        if (mainSystem != null)
            mainSystem.Stop(true);
    }
}
