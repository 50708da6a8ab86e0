using System;
using System.Collections;
using System.Collections.Generic;
using OrvexEngine;
using Random = OrvexEngine.Random;

// Switches on both animators of a computer racer when it starts or is enabled.
public sealed class RacerAnimatorEnabler : BaseBehaviour
{
    public const string AnimatorsEnabled = "AnimatorsEnabled";

    public GameObject racerObject;

    public override void Start()
    {
        Announce();
    }

    public void OnEnable()
    {
        Announce();
    }

    void Announce()
    {
        if (racerObject != null && !racerObject.CompareTag(RacerTags.PlayerTag))
            EventBus.Broadcast(AnimatorsEnabled, racerObject, true);
    }
}
