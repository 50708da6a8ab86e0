using OrvexEngine;

// Base of the game's components: cached companions (transform, game object,
// renderer, collider, rigid body), a teardown that takes them down with the
// component, and the test whether an event is aimed at this game object.
// After the first call an accessor costs one engine-equality test.
public class BaseBehaviour : MonoBehaviour
{
    Transform cachedTransform;
    GameObject cachedGameObject;
    Component cachedRenderer;
    Collider cachedCollider;
    Rigidbody cachedRigidbody;
    bool isDestroyed;

    public Transform CachedTransform
    {
        get { return Cached(ref cachedTransform, () => transform); }
    }

    public GameObject CachedGameObject
    {
        get { return Cached(ref cachedGameObject, () => gameObject); }
    }

    // The game object's renderer, whatever its kind.
    public Component CachedRenderer
    {
        get { return Cached(ref cachedRenderer, () => GetComponent("Renderer")); }
    }

    public Collider CachedCollider
    {
        get { return Cached(ref cachedCollider, GetComponent<Collider>); }
    }

    public Rigidbody CachedRigidbody
    {
        get { return Cached(ref cachedRigidbody, GetComponent<Rigidbody>); }
    }

    // Nothing once destroyed; otherwise the cache, fetched again while it is
    // null under the engine's equality (never fetched, absent or destroyed).
    T Cached<T>(ref T cache, System.Func<T> fetch) where T : Object
    {
        if (isDestroyed)
            return null;
        if (cache == null)
            cache = fetch();
        return cache;
    }

    public bool IsDestroyed
    {
        get { return isDestroyed; }
    }

    public virtual bool MatchesOwnGameObject(EventPayload payload)
    {
        return payload.Get<GameObject>(0) == CachedGameObject;
    }

    public virtual void OnDestroy()
    {
        if (cachedGameObject != null)
            Destroy(cachedGameObject);
        cachedGameObject = null;
        cachedTransform = null;
        if (cachedRenderer != null)
            Destroy(cachedRenderer);
        cachedRenderer = null;
        if (cachedCollider != null)
            Destroy(cachedCollider);
        cachedCollider = null;
        if (cachedRigidbody != null)
            Destroy(cachedRigidbody);
        cachedRigidbody = null;
        if (!isDestroyed)
            Destroy(this);
        isDestroyed = true;
    }

    public virtual void Start()
    {
    }

    public virtual void Awake()
    {
    }

    public void OnApplicationQuit()
    {
        isDestroyed = true;
    }
}
