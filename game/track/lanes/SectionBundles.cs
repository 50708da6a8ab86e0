using System.Collections;
using System.Collections.Generic;
using System.IO;
using OrvexEngine;

// The bundle registry's side of the track sections: opens a section's
// bundle ("<bundle name>.bundle" in the Raw folder, or the folder given),
// takes the piece's template and its art holder ("<piece>" and
// "<piece>Art") and hands them to the world-section manager's callback. A
// piece the bundle lacks, or one without its lanes or its anchor, is named
// in one error and left out: the section's next piece is asked for in its
// place, so the road goes on without a gap.
public class SectionBundles : MonoBehaviour
{
    public const string ArtSuffix = "Art";
    public const string Extension = ".bundle";
    public const int BundleVersion = 1;
    public const int BundleLevel = 4;

    public string folder = string.Empty;

    readonly Dictionary<string, AssetBundle> bundles = new Dictionary<string, AssetBundle>();
    readonly Dictionary<string, SectionRecord> pieces = new Dictionary<string, SectionRecord>();
    readonly HashSet<string> refused = new HashSet<string>();
    readonly HashSet<string> opening = new HashSet<string>();
    // The pieces' copies the requests hand over wait here, switched off.
    GameObject holder;
    // Pieces left out in a row; a section none of whose pieces can be laid
    // ends the road there instead of asking for ever.
    int leftOutInARow;

    public void Awake()
    {
        holder = new GameObject("SectionPieces");
        holder.SetActive(false);
        LaneServices.LoadBundles = Load;
        LaneServices.UnloadBundle = Unload;
    }

    public void OnDestroy()
    {
        if (LaneServices.LoadBundles == (System.Action<SectionDefinition, SectionNamePair, SectionPlacedCallback>)Load)
            LaneServices.LoadBundles = null;
        if (LaneServices.UnloadBundle == (System.Action<string, bool>)Unload)
            LaneServices.UnloadBundle = null;
        if (holder != null)
            Destroy(holder);
    }

    public string PathOf(string bundleName)
    {
        string root = string.IsNullOrEmpty(folder) ? Path.Combine(Application.dataPath, "Raw") : folder;
        return Path.Combine(root, bundleName + Extension);
    }

    void Load(SectionDefinition definition, SectionNamePair names, SectionPlacedCallback placed)
    {
        StartCoroutine(LoadRoutine(definition, names, placed));
    }

    IEnumerator LoadRoutine(SectionDefinition definition, SectionNamePair names, SectionPlacedCallback placed)
    {
        string bundleName = names.first;
        while (opening.Contains(bundleName))
            yield return null;
        AssetBundle bundle;
        if (!bundles.TryGetValue(bundleName, out bundle))
        {
            opening.Add(bundleName);
            yield return StartCoroutine(Open(bundleName));
            opening.Remove(bundleName);
            bundles.TryGetValue(bundleName, out bundle);
        }
        if (bundle == null)
            yield break;
        SectionRecord request = PieceOf(bundle, bundleName, names.second);
        if (request == null)
        {
            ++leftOutInARow;
            if (leftOutInARow > definition.pieces.Count)
            {
                Debug.LogError("SectionBundles: no piece of section " + definition.name + " can be laid; the road ends here");
                yield break;
            }
            // Asked through the manager, so that its counts follow the piece laid.
            if (IndexedChoice.Exists)
                IndexedChoice.Instance.ApplyEnvironment(definition);
            yield break;
        }
        leftOutInARow = 0;
        placed(request, names);
    }

    // A missing or damaged bundle is named once, before the registry would
    // name it too, and the race, which has no road without it, is left for
    // the menu, which tells the player.
    IEnumerator Open(string bundleName)
    {
        string path = PathOf(bundleName);
        string address = "file://" + path;
        // The loader keeps a sections' bundle across a race again on the
        // level: taken as it is, since a second copy of its files cannot load.
        LoadedBundle record;
        AssetBundle kept = AssetBundleLoader.registry.TryGetValue(AssetBundleLoader.BundleKey(address, BundleVersion), out record)
            ? record.Bundle : null;
        bundles[bundleName] = kept;
        if (kept != null)
            yield break;
        if (!File.Exists(path))
        {
            Refuse(bundleName, path, true);
            yield break;
        }
        AssetBundleCreateRequest check = AssetBundle.CreateFromMemory(File.ReadAllBytes(path));
        while (!check.isDone)
            yield return null;
        if (check.assetBundle == null)
        {
            Refuse(bundleName, path, false);
            yield break;
        }
        check.assetBundle.Unload(true);
        yield return StartCoroutine(AssetBundleLoader.CreateBundleLoadRoutine(address, BundleVersion, BundleLevel));
        AssetBundle bundle = AssetBundleLoader.GetLoadedBundle(address, BundleVersion);
        if (bundle == null)
        {
            AssetBundleLoader.registry.Remove(AssetBundleLoader.BundleKey(address, BundleVersion));
            Refuse(bundleName, path, false);
        }
        bundles[bundleName] = bundle;
    }

    void Refuse(string bundleName, string path, bool missing)
    {
        if (!refused.Add(bundleName))
            return;
        Debug.LogError("SectionBundles: the sections' bundle " + path + " is " + (missing ? "missing" : "damaged") +
                       "; no section of it is laid");
        RaceMenuNotice.LeaveRace(RaceMenuNotice.For(missing, RaceMenuNotice.ShownName(path)));
    }

    // The piece's template and art holder, copied once and handed to every
    // request for it; null (named once) when the bundle lacks either or the
    // template has no lanes or anchor.
    SectionRecord PieceOf(AssetBundle bundle, string bundleName, string pieceName)
    {
        string key = bundleName + "/" + pieceName;
        SectionRecord known;
        if (pieces.TryGetValue(key, out known))
            return known;
        var template = bundle.Load(pieceName, typeof(GameObject)) as GameObject;
        var art = bundle.Load(pieceName + ArtSuffix, typeof(GameObject)) as GameObject;
        string fault = null;
        SectionRecord request = null;
        if (template == null || art == null)
            fault = "lacks the piece " + pieceName + (template != null ? " " + ArtSuffix : "");
        else
        {
            // The art holder is named for its bundle: the manager counts a
            // removed section's combined meshes (named after it) under that name.
            request = new SectionRecord
            {
                firstObject = Copy(art, bundleName),
                secondObject = Copy(template, pieceName)
            };
            if (!Playable(request.secondObject))
            {
                fault = "holds the piece " + pieceName + " damaged (no lanes or no anchor)";
                Destroy(request.firstObject);
                Destroy(request.secondObject);
                request = null;
            }
        }
        if (fault != null)
        {
            if (refused.Add(key))
                Debug.LogError("SectionBundles: the bundle " + bundleName + " " + fault + "; it is left out");
            pieces[key] = null;
            return null;
        }
        pieces[key] = request;
        return request;
    }

    GameObject Copy(GameObject original, string name)
    {
        var copy = (GameObject)Instantiate(original);
        copy.name = name;
        copy.transform.parent = holder.transform;
        return copy;
    }

    static bool Playable(GameObject template)
    {
        Transform socket = template.transform.Find(FramedInstantiator.SocketName);
        if (socket == null || template.transform.Find(FramedInstantiator.AnchorName) == null)
            return false;
        var group = socket.GetComponent<SplineGroup>();
        if (group == null)
            return false;
        foreach (Spline lane in socket.GetComponentsInChildren<Spline>(true))
            if (lane.nodes != null && lane.nodes.Count > 1)
                return true;
        return false;
    }

    // The manager unloads a bundle no live section counts any more; other
    // names (the pieces') are no bundles of their own.
    void Unload(string name, bool withObjects)
    {
        string found = null;
        foreach (string bundleName in bundles.Keys)
            if (bundleName.ToLowerInvariant() == name)
                found = bundleName;
        if (found == null)
            return;
        if (bundles[found] != null)
            AssetBundleLoader.UnloadBundle("file://" + PathOf(found), BundleVersion, withObjects);
        bundles.Remove(found);
        var gone = new List<string>();
        foreach (KeyValuePair<string, SectionRecord> pair in pieces)
            if (pair.Key.StartsWith(found + "/", System.StringComparison.Ordinal))
                gone.Add(pair.Key);
        foreach (string key in gone)
        {
            SectionRecord record = pieces[key];
            if (record != null)
            {
                Destroy(record.firstObject);
                Destroy(record.secondObject);
            }
            pieces.Remove(key);
        }
    }
}
