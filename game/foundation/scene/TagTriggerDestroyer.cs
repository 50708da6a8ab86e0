using OrvexEngine;

// Destroys its game object when a collider with the player's tag enters its trigger.
public class TagTriggerDestroyer : MonoBehaviour
{
    public const string Tag = "Player";

    public void OnTriggerEnter(Collider other)
    {
        if (other != null && other.CompareTag(Tag))
            Destroy(gameObject);
    }
}
