using System.Collections;
using OrvexEngine;
using Random = OrvexEngine.Random;

// The first computer racer entering the zone makes them all ease off.
public sealed class OpponentZoneTrigger : BaseBehaviour
{
    public void OnTriggerEnter(Collider other)
    {
        if (other == null || !other.CompareTag(RacerTags.OpponentTag) || !OpponentServices.ProgressEasing)
            return;
        string name = other.name.ToLowerInvariant();
        if (name.Contains(RacerTags.NoHitNameMarkB) || name.Contains(RacerTags.NoHitNameMarkC))
            return;
        OpponentServices.ForceEaseOff = true;
    }
}
