using OrvexEngine;
using Random = OrvexEngine.Random;

// Releases the racer's full charge meter while the player is ahead.
public sealed class OpponentChargeReleaser : OpponentActionUser
{
    public ChargeMeter meter;

    public override void Init()
    {
        base.Init();
        meter = GetComponent<ChargeMeter>();
        lastUseTime = Time.time + Random.Range(0f, driver != null ? driver.ChargeReleaseDelay : 0f);
        EventBus.Broadcast(ChargeMeter.GrantCharge, CachedGameObject);
    }

    public override void Tick()
    {
        if (Held())
            return;
        if (PlayerAhead() && CanUse())
            Use();
    }

    public override bool CanUse()
    {
        return meter != null && meter.fraction >= 1.0f && driver != null && driver.HasChargeReleases() &&
               CooldownPassed();
    }

    public override void Use()
    {
        if (racer != null && racer.auraActive)
            return;
        lastUseTime = Time.time;
        driver.ConsumeChargeRelease();
        Debug.Log("OpponentChargeReleaser: " + name + " releases its charge, " + driver.chargeReleases + " left");
        EventBus.Broadcast(ChargeMeter.ReleaseCharge, CachedGameObject);
    }
}
