using OrvexEngine;

// On a child of a racer: the racer controller of its parent.
public sealed class ParentRacerLink : BaseBehaviour
{
    public RacerController racer;

    public RacerController Racer
    {
        get { return racer; }
    }

    public override void Start()
    {
        if (racer == null && CachedTransform.parent != null)
            racer = CachedTransform.parent.GetComponent<RacerController>();
    }
}
