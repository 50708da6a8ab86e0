using System.Collections;
using System.Collections.Generic;
using OrvexEngine;

// The faces of the globe: built from world bundles in the streaming-assets
// folder, and recycled for the next world as the front moves past them.
public partial class WorldGlobe
{
    const string FilePrefix = "file://";
    const string AndroidPrefix = "jar:file://";
    const int AndroidPlatform = 11;
    static readonly Vector3 FaceTilt = new Vector3(-45f, 0f, 0f);

    public static readonly Dictionary<string, AssetBundle> bundleCache;

    static WorldGlobe()
    {
        bundleCache = new Dictionary<string, AssetBundle>();
    }

    // A missing bundle shows the empty face rather than holding the build.
    IEnumerator BuildFace(IGlobeWorld world, Transform slot, int k)
    {
        yield return StartCoroutine(LoadWorldBundle(world.BundleName));
        faces[k] = PlaceFace(InstantiateWorld(world), k, world);
        faceReady[k] = true;
    }

    GameObject InstantiateWorld(IGlobeWorld world)
    {
        AssetBundle bundle;
        if (world != null && world.BundleName != null && bundleCache.TryGetValue(world.BundleName, out bundle) &&
            bundle != null && bundle.mainAsset != null)
            return Instantiate(bundle.mainAsset) as GameObject;
        return Instantiate(emptyFacePrefab) as GameObject;
    }

    GlobeFace PlaceFace(GameObject instance, int k, IGlobeWorld world)
    {
        GlobeFace face = instance != null ? instance.GetComponent<GlobeFace>() : null;
        if (face == null)
        {
            Debug.LogError("WorldGlobe: face " + k + " has no globe face");
            return null;
        }
        Transform t = face.transform;
        t.parent = faceSlots[k].transform;
        t.localPosition = Vector3.zero;
        t.localEulerAngles = FaceTilt;
        SetLayer(face.gameObject);
        face.SetWorld(world, markerPrefab);
        face.name = StripCloneSuffix(face.name);
        return face;
    }

    static void SetLayer(GameObject target)
    {
        int layer = LayerMask.NameToLayer(GlobeEvents.GlobeLayer);
        if (layer >= 0)
            target.layer = layer;
    }

    static string StripCloneSuffix(string text)
    {
        const string suffix = "(Clone)";
        return text.EndsWith(suffix) ? text.Substring(0, text.Length - suffix.Length) : text;
    }

    // Names come from the catalogue and are used only as file names of the
    // streaming-assets folder.
    public static bool IsPlainFileName(string name)
    {
        return !string.IsNullOrEmpty(name) && name.IndexOf('/') < 0 && name.IndexOf('\\') < 0 && !name.Contains("..");
    }

    public static string BundleLocation(string name)
    {
        string prefix = Application.platform == AndroidPlatform ? AndroidPrefix : FilePrefix;
        return prefix + Application.streamingAssetsPath + "/" + name;
    }

    public static IEnumerator LoadWorldBundle(string name)
    {
        if (name != null && bundleCache.ContainsKey(name))
            yield break;
        if (!IsPlainFileName(name))
        {
            Debug.LogError("WorldGlobe: refused bundle name " + name);
            yield break;
        }
        string location = BundleLocation(name);
        Debug.Log("WorldGlobe: loading bundle " + location);
        var request = new WWW(location);
        yield return request;
        if (string.IsNullOrEmpty(request.error) && request.assetBundle != null)
            bundleCache[name] = request.assetBundle;
        else
            Debug.LogError("WorldGlobe: bundle " + name + " failed: " + request.error);
        request.Dispose();
    }

    // The bundle with the lightmaps all world scenes share.
    public const string SharedBundleName = "globe_shared";

    // Runs on the scheduler's object, so a globe rebuilt meanwhile does not cut it short.
    public void StartPreloadShared(System.Action<Texture2D[]> done)
    {
        MonoBehaviour host = CoroutineScheduler.Instance != null ? (MonoBehaviour)CoroutineScheduler.Instance : this;
        host.StartCoroutine(PreloadShared(host, done));
    }

    // Without the bundle the scene keeps its own lightmaps: the callback is not called.
    public static IEnumerator PreloadShared(MonoBehaviour host, System.Action<Texture2D[]> done)
    {
        yield return host.StartCoroutine(LoadWorldBundle(SharedBundleName));
        AssetBundle bundle;
        if (!bundleCache.TryGetValue(SharedBundleName, out bundle))
            yield break;
        Object[] assets = bundle.LoadAll(typeof(Texture2D));
        var textures = new Texture2D[assets != null ? assets.Length : 0];
        for (int i = 0; i < textures.Length; ++i)
            textures[i] = assets[i] as Texture2D;
        if (done != null)
            done(textures);
    }

    public IEnumerator ShiftFaces(int direction, int world)
    {
        yield return null;
        while (shiftBusy)
            yield return null;
        shiftBusy = true;
        if (direction == 0 || direction == 1)
            yield return StartCoroutine(LoadFace(direction, world));
        shiftBusy = false;
    }

    // Recycles the face behind the front for the world entering the window.
    IEnumerator LoadFace(int direction, int world)
    {
        yield return null;
        while (faceLoading)
            yield return null;
        faceLoading = true;
        EventBus.Broadcast(GlobeEvents.BlendPaused);
        if (direction == 1)
            StepFace(1);
        GlobeFace old = faces[previousFace];
        int index = previousFace;
        IGlobeWorld entering = null;
        GameObject instance;
        if (direction == 0 && nextWorldToBuild >= worlds.Count - 1)
        {
            windowFirstWorld = Mathf.Max(0, world);
            nextWorldToBuild = windowFirstWorld + 3;
            instance = Instantiate(emptyFacePrefab) as GameObject;
        }
        else
        {
            IGlobeWorld leaving = null;
            if (direction == 0)
            {
                if (windowFirstWorld >= 0)
                    leaving = worlds[windowFirstWorld];
                windowFirstWorld = Mathf.Max(0, world);
                nextWorldToBuild = windowFirstWorld + 3;
                entering = WorldAt(nextWorldToBuild);
            }
            else
            {
                if (nextWorldToBuild < worlds.Count)
                    leaving = worlds[nextWorldToBuild];
                windowFirstWorld = Mathf.Max(0, world - 2);
                nextWorldToBuild = windowFirstWorld + 3;
                entering = WorldAt(windowFirstWorld);
            }
            UnloadWorldBundle(leaving);
            yield return null;
            if (entering != null)
                yield return StartCoroutine(LoadWorldBundle(entering.BundleName));
            instance = InstantiateWorld(entering);
        }
        if (old != null)
        {
            index = faces.IndexOf(old);
            Destroy(old.gameObject);
            yield return null;
        }
        if (instance != null)
            faces[index] = PlaceFace(instance, index, entering);
        if (direction == 0)
            StepFace(0);
        EventBus.Broadcast(GlobeEvents.BlendResumed);
        faceLoading = false;
    }

    IGlobeWorld WorldAt(int index)
    {
        return index >= 0 && index < worlds.Count ? worlds[index] : null;
    }

    static void UnloadWorldBundle(IGlobeWorld world)
    {
        AssetBundle bundle;
        if (world == null || world.BundleName == null || !bundleCache.TryGetValue(world.BundleName, out bundle))
            return;
        if (bundle != null)
            bundle.Unload(true);
        bundleCache.Remove(world.BundleName);
    }
}
