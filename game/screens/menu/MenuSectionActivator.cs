using System.Collections;
using OrvexEngine;

// The menu's section root in the race scene: each section's event switches
// on the root's child of that section's name; when the menu is torn down it
// settles the pending bundles, releases the tile set and removes itself.
public sealed class MenuSectionActivator : BaseBehaviour
{
    public const string SectionRootName = "MenuSections";
    public const string TearDownEvent = "MenuSectionsTearDown";
    public const string MissingSectionError = "MenuSectionActivator: no section ";

    // Each section's event and the name of its child under the root.
    public static readonly string[,] Sections = {
        { "MenuSectionShowMain", "Main" },
        { "MenuSectionShowRiders", "Riders" },
        { "MenuSectionShowShop", "Shop" },
        { "MenuSectionShowResults", "Results" },
    };

    // The tile set's release; none without a tile-set loader.
    public static System.Func<IEnumerator> ReleaseTileset = () =>
        TilesetServices.Loader != null ? TilesetServices.Loader.PurgeRoutine(true, true, true) : null;

    public GameObject sectionRoot;

    public override void Awake()
    {
        base.Awake();
        sectionRoot = GameObject.Find(SectionRootName);
        for (int i = 0; i < Sections.GetLength(0); ++i)
        {
            string section = Sections[i, 1];
            EventBus.AddListener(Sections[i, 0], this, p => ActivateSection(section));
        }
        EventBus.AddListener(TearDownEvent, this, p => StartTearDown());
    }

    // A section the root lacks is a fault of the scene, not a quiet no-op.
    public void ActivateSection(string section)
    {
        Transform child = sectionRoot != null ? sectionRoot.transform.Find(section) : null;
        if (child == null)
        {
            Debug.LogError(MissingSectionError + section + " under " + SectionRootName);
            return;
        }
        child.gameObject.SetActive(true);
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
