using System.Collections;
using OrvexEngine;

// How the race level comes up: the loader's start waits for the shared
// bundles, then switches the level; a switch asked for later runs the same
// handler.
public partial class RaceLevelLoader
{
    // Asks the loader to switch the level (no payload).
    public const string SwitchRequestEvent = "RaceLevelSwitchRequested";
    // Broadcast by the switch handler before the switch starts (no payload).
    public const string SwitchingEvent = "RaceLevelSwitching";

    // The shared bundles are in; a level with content of its own (the
    // track's set) plugs in its own.
    public static readonly System.Func<bool> DefaultSharedContentReady = () => AssetBundleLoader.AreSharedBundlesLoaded;
    public static System.Func<bool> SharedContentReady = DefaultSharedContentReady;
    // The menu is up and between transitions; its owner plugs it in.
    public static System.Func<bool> MenuIdle = () => MenuControllerServices.Current != null;
    // The racer slots are dropped and the spare one made again; their owner
    // plugs it in.
    public static System.Action ResetRacerSlots = () => { };

    public bool sharedContentDone;

    public override void Start()
    {
        base.Start();
        EventBus.AddListener(SwitchRequestEvent, this, p => OnSwitchLevel());
        EventBus.AddListener(RaceStartEvent, this, p => OnRaceStart());
        // The level has laid its road and handed it to the tile-set manager.
        EventBus.AddListener(AssetSetLoader.TrackReadyEvent, this, p => levelReady = true);
        EventBus.AddListener(RaceSceneStarter.RacePreparedEvent, this, p => racePrepared = true);
        StartCoroutine(AwaitSharedContent());
    }

    public override void OnDestroy()
    {
        EventBus.RemoveListenersOf(this);
        base.OnDestroy();
    }

    public IEnumerator AwaitSharedContent()
    {
        while (!SharedContentReady())
            yield return EndOfFrame;
        Debug.Log("RaceLevelLoader: the shared content is in; the level switches frame " + Time.frameCount);
        OnSwitchLevel();
        while (!MenuIdle() || !ContentCatalog.Instance.GetLoadResponse().done)
            yield return EndOfFrame;
        sharedContentDone = true;
    }

    public void OnSwitchLevel()
    {
        AbstractCoinSpawner.LoadCoinPrefab(AbstractCoinSpawner.DefaultCoinResourcePath);
        if (AbstractCoinSpawner.coinPrefab != null)
            AbstractCoinSpawner.CreateCoinPool();
        EventBus.Broadcast(SwitchingEvent);
        ResetRacerSlots();
        StartCoroutine(SwitchLevel());
    }
}
