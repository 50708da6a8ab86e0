using System.Collections;
using OrvexEngine;

// The menu's section root in the race scene; when the menu is torn down it
// settles the pending bundles, releases the tile set and removes itself.
public sealed class MenuSectionActivator : BaseBehaviour
{
    public const string SectionRootName = "MenuSections";
    public const string TearDownEvent = "MenuSectionsTearDown";

    // The tile set's release; none without a tile-set loader.
    public static System.Func<IEnumerator> ReleaseTileset = () =>
        TilesetServices.Loader != null ? TilesetServices.Loader.PurgeRoutine(true, true, true) : null;

    public GameObject sectionRoot;

    public override void Awake()
    {
        base.Awake();
        sectionRoot = GameObject.Find(SectionRootName);
        EventBus.AddListener(TearDownEvent, this, p => StartTearDown());
    }

    public override void OnDestroy()
    {
        EventBus.RemoveListenersOf(this);
        base.OnDestroy();
    }

    public Coroutine StartTearDown()
    {
        return StartCoroutine(CreateTearDown());
    }

    public IEnumerator CreateTearDown()
    {
        return TearDown();
    }

    IEnumerator TearDown()
    {
        BundleCache cache = BundleCache.Exists ? BundleCache.Instance : null;
        if (cache != null)
        {
            yield return StartCoroutine(cache.CommitPendingBundles());
            yield return StartCoroutine(cache.DiscardPendingBundles());
        }
        IEnumerator release = ReleaseTileset();
        if (release != null)
            yield return StartCoroutine(release);
        Destroy(CachedGameObject);
    }
}
