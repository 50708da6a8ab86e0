using OrvexEngine;

// One registered instance per component class T (class X : SingletonBehaviour<X>).
// A second instance reports one error and removes itself (its whole game object
// unless it shares the first instance's); the first stays registered.
public class SingletonBehaviour<T> : BaseBehaviour where T : SingletonBehaviour<T>
{
    static T instance;

    public static bool Exists
    {
        get { return instance != null; }
    }

    public static T Instance
    {
        get { return instance; }
    }

    public override void Awake()
    {
        if (instance != null)
        {
            Debug.LogError(string.Format("Singleton {0}: {1} is registered already, {2} is removed",
                                         typeof(T).Name, instance.name, name), instance);
            // Through gameObject, not the cache: a fetched cache would make the
            // teardown take the shared game object, the first instance with it.
            if (instance.CachedGameObject == gameObject)
                Destroy(this);
            else
                Destroy(gameObject);
            return;
        }
        instance = (T)this;
        base.Awake();
    }

    public override void OnDestroy()
    {
        base.OnDestroy();
        if (ReferenceEquals(instance, this))
            instance = null;
    }
}
