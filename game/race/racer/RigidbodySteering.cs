using OrvexEngine;

// Drives a physics body from a steering source: yaw torque from one axis, a
// forward and sideways impulse from the others, the forward one doubled
// while an action is pending.
public class RigidbodySteering : CachedComponentBehaviour
{
    public Component anchor;
    public EventDrivenBehaviour steeringSource;
    public bool forcesEnabled = true;

    public GameObject AnchorObject
    {
        get { return anchor != null ? anchor.gameObject : null; }
    }

    public override void Start()
    {
        ResolveSource();
    }

    public void FixedUpdate()
    {
        Tick();
    }

    public virtual void Tick()
    {
        ApplyForces();
    }

    public virtual void ApplyForces()
    {
        Rigidbody body = CachedRigidbody;
        if (!forcesEnabled || body == null || steeringSource == null)
            return;
        body.AddTorque(0f, steeringSource.secondaryAxis, 0f, ForceMode.Force);
        body.AddRelativeForce(Impulse(), ForceMode.Impulse);
    }

    // The local impulse of the source's state: sideways, and forward doubled
    // while an action is pending.
    public Vector3 Impulse()
    {
        float k = steeringSource.actionPending ? 2f : 1f;
        return new Vector3(steeringSource.horizontalStep, 0f, steeringSource.primaryAxis * k);
    }

    public virtual void OnSourceResolved()
    {
    }

    public virtual void ResolveSource()
    {
        if (steeringSource == null)
        {
            if (CachedGameObject.CompareTag(RacerTags.OpponentTag))
                steeringSource = GetComponent<OpponentDriver>();
            else if (CachedGameObject.CompareTag(RacerTags.RivalTag))
                steeringSource = GetComponent<PaceSetterInput>();
        }
        if (steeringSource != null)
            OnSourceResolved();
    }

    public virtual void OnIdle()
    {
    }
}
