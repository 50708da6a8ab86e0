using OrvexEngine;
using Random = OrvexEngine.Random;

// Base of the components with which a computer racer uses a racer resource
// on its own initiative, ticked by the racer's action set.
public class OpponentActionUser : BaseBehaviour
{
    public RacerController racer;
    public OpponentDriver driver;
    public float useDelay;
    public bool armed;
    public float lastUseTime = -1.0f;

    public override void Start()
    {
        Init();
    }

    public virtual void Use()
    {
    }

    public virtual bool CanUse()
    {
        return false;
    }

    public virtual void Tick()
    {
        if (CanUse() && !armed)
        {
            useDelay = Random.Range(0, 3);
            armed = true;
        }
        else if (CanUse() && armed)
        {
            useDelay -= Time.deltaTime;
            if (useDelay < 0f)
            {
                Use();
                armed = false;
            }
        }
    }

    public virtual void Init()
    {
        racer = GetComponent<RacerController>();
        driver = GetComponent<OpponentDriver>();
    }

    public bool CooldownPassed()
    {
        if (lastUseTime < 0f)
            return true;
        return Time.time - lastUseTime > (driver != null ? driver.UseCooldown : 0f);
    }

    // The race holds the computer racers' decisions.
    protected bool Held()
    {
        return (racer != null && racer.inputBlocked) || Tutorial.IsTutorialFloatZero() || OpponentServices.IsHalted;
    }

    protected bool PlayerAhead()
    {
        IRaceSessionService session = RaceServices.Session;
        GameObject player = session != null ? session.PlayerObject : null;
        return player != null && driver != null && driver.IsAhead(player.transform.position);
    }
}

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

// Uses the racer's ability whenever it is ready, whatever the player's side.
public sealed class OpponentAbilityUser : OpponentActionUser
{
    public ClassAbility ability;

    public override void Init()
    {
        base.Init();
        ability = GetComponent<ClassAbility>();
        if (ability != null)
            ability.opponentOwned = true;
        lastUseTime = Time.time + Random.Range(0f, driver != null ? driver.UseCooldown : 0f);
    }

    public override void Tick()
    {
        if (Held())
            return;
        PlayerAhead();
        if (CanUse())
            Use();
    }

    public override bool CanUse()
    {
        return ability != null && ability.IsReady() && driver != null && driver.HasAbilityUses() && CooldownPassed();
    }

    public override void Use()
    {
        driver.ConsumeAbilityUse();
        lastUseTime = Time.time;
        Debug.Log("OpponentAbilityUser: " + name + " uses its ability, " + driver.abilityUses + " left");
        EventBus.Broadcast(RacerEvents.UseAbility, CachedGameObject);
    }
}

// Finds the racer's two action users and ticks them every frame.
public sealed class OpponentActionSet : BaseBehaviour
{
    public static readonly int UserCount;

    public OpponentActionUser[] users;

    static OpponentActionSet()
    {
        UserCount = 2;
    }

    public override void Start()
    {
        users = new OpponentActionUser[UserCount];
        users[0] = GetComponent<OpponentChargeReleaser>();
        users[1] = GetComponent<OpponentAbilityUser>();
    }

    public void Update()
    {
        if (users == null || OpponentServices.IsHalted || Tutorial.IsTutorialFloatZero())
            return;
        for (int i = 0; i < UserCount; ++i)
        {
            OpponentActionUser user = users[i];
            if (user != null && !user.IsDestroyed)
                user.Tick();
        }
    }
}
