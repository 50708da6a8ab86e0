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

    // Each accessor tests its cache in place: a fetch delegate would be a new
    // object on every call, and these run many times a frame.
    public Transform CachedTransform
    {
        get
        {
            if (isDestroyed)
                return null;
            if (cachedTransform == null)
                cachedTransform = transform;
            return cachedTransform;
        }
    }

    public GameObject CachedGameObject
    {
        get
        {
            if (isDestroyed)
                return null;
            if (cachedGameObject == null)
                cachedGameObject = gameObject;
            return cachedGameObject;
        }
    }

    // The game object's renderer, whatever its kind.
    public Component CachedRenderer
    {
        get
        {
            if (isDestroyed)
                return null;
            if (cachedRenderer == null)
                cachedRenderer = GetComponent("Renderer");
            return cachedRenderer;
        }
    }

    public Collider CachedCollider
    {
        get
        {
            if (isDestroyed)
                return null;
            if (cachedCollider == null)
                cachedCollider = GetComponent<Collider>();
            return cachedCollider;
        }
    }

    public Rigidbody CachedRigidbody
    {
        get
        {
            if (isDestroyed)
                return null;
            if (cachedRigidbody == null)
                cachedRigidbody = GetComponent<Rigidbody>();
            return cachedRigidbody;
        }
    }

    // Each accessor above: nothing once destroyed; otherwise the cache,
    // fetched again while it is null under the engine's equality (never
    // fetched, absent or destroyed).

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
