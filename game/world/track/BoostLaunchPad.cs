using OrvexEngine;

// A pad that launches the player's racer when it runs over it.
public sealed class BoostLaunchPad : BaseBehaviour
{
    public float height;

    public override void Start()
    {
        if (CachedRigidbody != null)
            CachedRigidbody.isKinematic = true;
        if (CachedCollider != null)
            CachedCollider.isTrigger = true;
    }

    public void OnTriggerEnter(Collider other)
    {
        if (other != null && other.CompareTag(RacerTags.PlayerTag))
        {
            Debug.Log(string.Format(System.Globalization.CultureInfo.InvariantCulture,
                                    "BoostLaunchPad: {0} at {1:0.#} launches {2} {3:0.#} high", name,
                                    CachedTransform.position.z, other.name, height));
            EventBus.Broadcast(RaceEvents.BoostLaunchRequest, other.gameObject, height);
        }
    }
}
