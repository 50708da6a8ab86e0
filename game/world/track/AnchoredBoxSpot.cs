using OrvexEngine;

// A place on the track where a power-up box appears in front of the player:
// once the player's racer rides into the spot's trigger, the power-up
// manager spawns its box at the spot's anchor, which any racer riding
// through then takes. Each spot drops one box per piece laid.
public sealed class AnchoredBoxSpot : BaseBehaviour
{
    public GameObject anchor;
    public bool dropped;

    // The road lays pooled pieces again: each laying drops its own box.
    public void OnEnable()
    {
        dropped = false;
    }

    public void OnTriggerEnter(Collider other)
    {
        if (dropped || other == null || !RacerTags.IsPlayer(other.gameObject))
            return;
        // The racer's own collider: other parts of it carry its tag too.
        if (other.GetComponent<RacerController>() == null)
            return;
        if (!PowerupManager.Exists || anchor == null)
            return;
        dropped = true;
        GameObject box = PowerupManager.Instance.SpawnBoxAt(anchor);
        if (box == null)
        {
            Debug.LogError("AnchoredBoxSpot: the power-up manager has no box for " + anchor.name);
            return;
        }
        Debug.Log("AnchoredBoxSpot: a box at " + anchor.name + " frame " + Time.frameCount);
    }
}
