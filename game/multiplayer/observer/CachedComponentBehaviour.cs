// Base of the components of a networked object: cheap access to the object's
// NetObserver, through which they send and receive named calls.
public class CachedComponentBehaviour : BaseBehaviour
{
    NetObserver companion;

    // The observer of this game object, fetched again while the cache is none
    // under the engine's equality (never fetched, absent or destroyed).
    public NetObserver Companion
    {
        get
        {
            if (companion == null)
            {
                var owner = CachedGameObject;
                companion = owner != null ? owner.GetComponent<NetObserver>() : null;
            }
            return companion;
        }
    }
}
