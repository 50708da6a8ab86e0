using System;
using System.Collections;
using System.Collections.Generic;
using OrvexEngine;
using Object = OrvexEngine.Object;

// Switches the track's tile set while the game runs: requests every part of
// the set, holds each loaded object with the action that puts it into effect,
// applies them all in one step, rebuilds the track and lets the race go on.
public class TilesetTransitionManager : SingletonBehaviour<TilesetTransitionManager>
{
    public enum BundleType
    {
        Layout = 0,
        Assets = 1,
        Lightmaps = 2,
        Skybox = 3,
        ContentBundle = 5,
    }

    public struct HoldLoadedObject<T>
    {
        public bool Applied;
        public T Object;
        public Action<T> Apply;

        public void Invoke()
        {
            if (Apply != null)
                Apply(Object);
        }
    }

    public static LightmapData[] pendingLightmaps;
    public static bool HoldLightmaps;
    // The transition in progress is the first of its race level.
    public static bool FirstLoad;

    Action<Object, BundleType> objectLoadedHandler;
    Action<Object[], BundleType> objectsLoadedHandler;
    Action<AssetBundle> contentBundleHandler;
    Action<TextAsset> layoutHandler;
    Action<Object[]> lightmapAction;
    Action<Object[]> keepAction;
    Action<Object> skyboxAction;
    public readonly List<HoldLoadedObject<Object[]>> heldArrays = new List<HoldLoadedObject<Object[]>>();
    public readonly List<HoldLoadedObject<Object>> heldObjects = new List<HoldLoadedObject<Object>>();
    string currentTileset = string.Empty;
    bool laidByLevel;
    public bool busy;
    public bool allowReady = true;
    public bool layoutLoaded;
    public bool assetsLoaded;
    public bool lightmapsLoaded;
    public bool skyboxLoaded;
    public bool materialsLoaded;

    // The level lays its first set's road itself and hands the set over
    // (TakeLaidTileset): the race's first transition waits for it.
    public bool firstSetLaidByLevel;

    public string LayoutSelection { get; set; }

    public override void Awake()
    {
        base.Awake();
        if (firstSetLaidByLevel && ReferenceEquals(SingletonBehaviour<TilesetTransitionManager>.Instance, this))
            RaceSession.firstLoad = true;
    }

    public string CurrentTileset
    {
        get { return currentTileset; }
    }

    public IEnumerator TransitionRoutine(string name, bool deferReady)
    {
        return TransitionRoutine(name, deferReady, false);
    }

    // The first transition of a race level finds its parts already requested
    // by the level switch: it waits for them, builds the track and lets the
    // first-load finish start the race. Every call sets FirstLoad, even one
    // refused while another transition runs.
    public IEnumerator TransitionRoutine(string name, bool deferReady, bool firstLoad)
    {
        FirstLoad = firstLoad;
        if (busy)
            yield break;
        busy = true;
        if (!firstLoad)
            LoadTileset(name, deferReady);
        else
        {
            while (!AllPartsReady)
                yield return new WaitForEndOfFrame();
            // A set the level laid itself is on the road already.
            if (!laidByLevel)
                StartRebuild();
            StartPieceFollowUp();
        }
        allowReady = !deferReady;
        if (FirstLoad)
        {
            FirstLoad = false;
            StartCoroutine(FinishFirstLoadRoutine());
        }
        else
            StartCoroutine(FinishTransitionRoutine());
    }

    public void LoadTileset(string name, bool deferReady)
    {
        ITrackLayoutManager layout = TilesetServices.Layout;
        ITilesetBundleLoader loader = TilesetServices.Loader;
        if (layout == null || loader == null)
        {
            Debug.LogError("TilesetTransitionManager: no layout manager or tile-set loader for " + name);
            return;
        }
        layoutHandler = layout.OnLayoutLoaded;
        if (string.Equals(name, currentTileset, StringComparison.Ordinal))
        {
            layoutLoaded = assetsLoaded = lightmapsLoaded = skyboxLoaded = true;
            foreach (HoldLoadedObject<Object[]> held in heldArrays)
                if (held.Applied)
                    held.Invoke();
            foreach (HoldLoadedObject<Object> held in heldObjects)
                if (held.Applied)
                    held.Invoke();
            ApplyHeldObjects();
            return;
        }
        heldObjects.Clear();
        heldArrays.Clear();
        laidByLevel = false;
        if (objectLoadedHandler == null)
            objectLoadedHandler = OnObjectLoaded;
        if (objectsLoadedHandler == null)
            objectsLoadedHandler = OnObjectsLoaded;
        if (contentBundleHandler == null)
            contentBundleHandler = OnContentBundleLoaded;
        layoutLoaded = assetsLoaded = lightmapsLoaded = skyboxLoaded = materialsLoaded = false;
        loader.RequestObject(name, BundleType.Skybox, objectLoadedHandler, false);
        loader.RequestObject(name, BundleType.Layout, objectLoadedHandler, false);
        loader.RequestObjects(name, BundleType.Lightmaps, objectsLoadedHandler, deferReady);
        loader.RequestMaterials(name, OnMaterialsLoaded);
        loader.RequestObjects(name, BundleType.Assets, objectsLoadedHandler, false);
        loader.RequestContentBundle(name, contentBundleHandler);
        currentTileset = name;
    }

    // A level that lays its first set's road itself hands the set over here:
    // it counts as loaded, so the race's first transition finds its parts
    // ready, keeps the road and goes on to the race set-up.
    public void TakeLaidTileset(string name)
    {
        heldObjects.Clear();
        heldArrays.Clear();
        layoutLoaded = assetsLoaded = lightmapsLoaded = skyboxLoaded = materialsLoaded = true;
        currentTileset = name ?? string.Empty;
        laidByLevel = true;
    }

    public IEnumerator FinishTransitionRoutine()
    {
        while (!IsReady())
            yield return null;
        yield return Resources.UnloadUnusedAssets();
        IEnumerator commit = CommitLoadedBundles();
        while (commit.MoveNext())
            yield return commit.Current;
        ITrackLayoutManager layout = TilesetServices.Layout;
        if (layout != null)
        {
            layout.ClearSplineCache();
            layout.ClearPieces(true);
        }
        ApplyHeldObjects();
        if (layout != null && !string.IsNullOrEmpty(LayoutSelection))
            layout.SelectByName(LayoutSelection);
        StartCoroutine(RebuildAndStand());
        StartPieceFollowUp();
        IEnumerator setup = QueueRaceSetup();
        while (setup.MoveNext())
            yield return setup.Current;
    }

    // The track was built by the level switch: the new bundles replace the
    // old ones and the race is set up.
    public IEnumerator FinishFirstLoadRoutine()
    {
        while (!IsReady())
            yield return new WaitForEndOfFrame();
        IEnumerator commit = CommitLoadedBundles();
        while (commit.MoveNext())
            yield return commit.Current;
        ITrackLayoutManager layout = TilesetServices.Layout;
        if (layout != null)
            layout.ClearSplineCache();
        IEnumerator setup = QueueRaceSetup();
        while (setup.MoveNext())
            yield return setup.Current;
    }

    // The newly loaded bundles replace the old ones.
    IEnumerator CommitLoadedBundles()
    {
        ITilesetBundleLoader loader = TilesetServices.Loader;
        if (loader != null)
            yield return StartCoroutine(loader.UnloadCachedBundlesRoutine());
    }

    // The race scene may still be coming up; the set-up needs its session.
    IEnumerator QueueRaceSetup()
    {
        while (!SingletonBehaviour<RaceSession>.Exists)
            yield return new WaitForEndOfFrame();
        SingletonBehaviour<RaceSession>.Instance.QueueStartSequence();
        busy = false;
    }

    // The track-piece follow-up: the chooser's track pieces go to the
    // environment builder beside the manager, from the chooser's current
    // one, as many as the level lays before the race (and one more). It
    // runs on its own.
    void StartPieceFollowUp()
    {
        EnvironmentBuilder builder = GetComponent<EnvironmentBuilder>();
        if (builder == null || !SingletonBehaviour<IndexedChoice>.Exists)
            return;
        IndexedChoice chooser = SingletonBehaviour<IndexedChoice>.Instance;
        var pieces = new List<IEnvironmentPiece>();
        foreach (SectionDefinition section in chooser.Sections)
            pieces.Add(section);
        // A world without sections has said so already.
        if (pieces.Count == 0)
            return;
        int target = SingletonBehaviour<LevelProgress>.Exists ? SingletonBehaviour<LevelProgress>.Instance.piecesAhead + 1 : builder.targetCount;
        Debug.Log("TilesetTransitionManager: the " + pieces.Count + " track pieces of " + chooser.WorldName +
                  " go to the environment builder, " + target + " to lay out from the current one");
        StartCoroutine(builder.CreateRoutine(pieces, target, chooser.CurrentIndex));
    }

    // The race rides on through a switch: once the new set's road is laid
    // under the racers the race need not stay covered. A road that could
    // not be rebuilt leaves the race uncovered all the same.
    IEnumerator RebuildAndStand()
    {
        ITrackLayoutManager layout = TilesetServices.Layout;
        if (layout != null)
            yield return StartCoroutine(layout.RebuildRoutine());
        Debug.Log("TilesetTransitionManager: the road of " + currentTileset + " stands, frame " + Time.frameCount);
        EventBus.Broadcast(RaceSessionEvents.TrackStands);
    }

    void StartRebuild()
    {
        ITrackLayoutManager layout = TilesetServices.Layout;
        if (layout != null)
            StartCoroutine(layout.RebuildRoutine());
    }

    public void ApplyHeldObjects()
    {
        foreach (HoldLoadedObject<Object[]> held in heldArrays)
            if (!held.Applied)
                held.Invoke();
        foreach (HoldLoadedObject<Object> held in heldObjects)
            if (!held.Applied)
                held.Invoke();
    }

    public bool IsComplete()
    {
        return layoutLoaded && assetsLoaded && lightmapsLoaded && skyboxLoaded && materialsLoaded;
    }

    // The four parts a tile set needs before it can be shown.
    public bool AllPartsReady
    {
        get { return layoutLoaded && assetsLoaded && lightmapsLoaded && skyboxLoaded; }
    }

    // A transition holds a loaded set back until somebody lets it go on.
    public bool HoldsLoadedSet
    {
        get { return busy && !allowReady && IsComplete(); }
    }

    public bool IsReady()
    {
        return allowReady && IsComplete();
    }

    public void MarkReady()
    {
        allowReady = true;
    }

    public void Reset()
    {
        DropCurrent();
        ITilesetBundleLoader loader = TilesetServices.Loader;
        if (loader != null)
            StartCoroutine(loader.PurgeRoutine(true, true, true));
        currentTileset = string.Empty;
    }

    public IEnumerator ResetRoutine()
    {
        DropCurrent();
        ITilesetBundleLoader loader = TilesetServices.Loader;
        if (loader != null)
            yield return StartCoroutine(loader.PurgeRoutine(true, true, true));
        currentTileset = string.Empty;
    }

    void DropCurrent()
    {
        laidByLevel = false;
        layoutLoaded = assetsLoaded = lightmapsLoaded = skyboxLoaded = materialsLoaded = false;
        AssetBundle content = TilesetServices.ContentBundle != null ? TilesetServices.ContentBundle() : null;
        if (content != null)
        {
            content.Unload(true);
            Destroy(content);
            if (TilesetServices.SetContentBundle != null)
                TilesetServices.SetContentBundle(null);
        }
    }

    public void OnObjectLoaded(Object loaded, BundleType kind)
    {
        var entry = new HoldLoadedObject<Object> { Applied = false, Object = loaded };
        if (kind == BundleType.Layout)
        {
            layoutLoaded = true;
            Action<TextAsset> handler = layoutHandler;
            entry.Apply = o =>
            {
                var text = o as TextAsset;
                if (text != null && handler != null)
                    handler(text);
            };
        }
        else if (kind == BundleType.Skybox)
        {
            skyboxLoaded = true;
            entry.Apply = skyboxAction ?? (skyboxAction = ApplySkybox);
        }
        heldObjects.Add(entry);
        Resources.UnloadUnusedAssets();
    }

    public void OnObjectsLoaded(Object[] loaded, BundleType kind)
    {
        var entry = new HoldLoadedObject<Object[]> { Applied = false, Object = loaded };
        if (kind == BundleType.Assets)
        {
            assetsLoaded = true;
            entry.Apply = keepAction ?? (keepAction = objects => { });
        }
        else if (kind == BundleType.Lightmaps)
        {
            lightmapsLoaded = true;
            entry.Apply = lightmapAction ?? (lightmapAction = ApplyLightmaps);
        }
        heldArrays.Add(entry);
        Resources.UnloadUnusedAssets();
    }

    public void OnMaterialsLoaded(Object loaded, BundleType kind)
    {
        materialsLoaded = true;
    }

    public void OnContentBundleLoaded(AssetBundle bundle)
    {
        if (TilesetServices.SetContentBundle != null)
            TilesetServices.SetContentBundle(bundle);
        Resources.UnloadUnusedAssets();
    }

    // Builds the lightmap list of the textures; hands it to the engine unless
    // lightmaps are held.
    public static void ApplyLightmaps(Object[] textures)
    {
        if (textures == null)
            return;
        var lightmaps = new LightmapData[textures.Length];
        for (int i = 0; i < textures.Length; ++i)
        {
            lightmaps[i] = new LightmapData();
            var texture = textures[i] as Texture2D;
            if (texture == null && textures[i] != null)
                Debug.LogError("TilesetTransitionManager: lightmap " + i + " is no 2D texture");
            lightmaps[i].lightmap = texture;
        }
        pendingLightmaps = lightmaps;
        if (!HoldLightmaps)
            TilesetServices.SetEngineLightmaps(lightmaps);
    }

    public static void SetHoldLightmaps(bool value)
    {
        HoldLightmaps = value;
    }

    public static void FlushLightmaps()
    {
        if (pendingLightmaps != null)
            TilesetServices.SetEngineLightmaps(pendingLightmaps);
        HoldLightmaps = false;
    }

    public static void ApplySkybox(Object material)
    {
        var sky = material as Material;
        if (sky == null)
        {
            Debug.LogError("TilesetTransitionManager: the skybox is no material");
            return;
        }
        if (TilesetServices.SetSkybox != null)
            TilesetServices.SetSkybox(sky);
    }
}
