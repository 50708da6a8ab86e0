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
