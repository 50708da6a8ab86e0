using OrvexEngine;

// A racer that only reacts to obstacles and props, announces its transform to
// the race and has its animation set from outside; it runs no race start.
public sealed class PuppetRacer : RacerController
{
    public const string RacerTransformRegistered = "RacerTransformRegistered";

    public override void Awake()
    {
        EventBus.Broadcast(RacerTransformRegistered, CachedTransform);
    }

    public override void Start()
    {
        EventBus.AddListener(TrackInteractable.ObstacleHitEvent, this, OnObstacleHit);
        EventBus.AddListener(TrackInteractable.PropTouchedEvent, this, OnPropTouched);
    }

    public void SetAnimatorBool(string parameter, bool value)
    {
        if (riderAnimator != null)
            riderAnimator.SetBool(parameter, value);
        if (mountAnimator != null)
            mountAnimator.SetBool(parameter, value);
    }

    public void SetAnimationFlags(bool a, bool b, bool c)
    {
        animationDriver.SetFlag(CueFlag, a, true);
        animationDriver.SetFlag(HoldCueFlag, b, true);
        animationDriver.SetFlag(HoldCueBFlag, c, true);
        animationDriver.ApplyParameters();
    }

    public void UpdateAnimation()
    {
        animationDriver.ApplyParameters();
    }
}
