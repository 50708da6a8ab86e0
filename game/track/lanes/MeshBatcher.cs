using System.Collections;
using System.Collections.Generic;
using OrvexEngine;

// Copies a section's static meshes into one container and combines them in
// batches with the engine's static batching, optionally over several frames.
public class MeshBatcher : ScriptableObject
{
    public const int VertexLimit = 10000;
    public const int ObjectsPerBatch = 50;
    public const int ObjectsPerPause = 25;
    public const int ListObjectsPerPause = 15;
    public const int ReleasesPerPause = 50;
    public const string NoBatchMarker = "nobatch";
    public static readonly string[] ListSuffixes = { "_prop", "_effect", "_marker" };

    public delegate void CombineCall(GameObject[] objects, GameObject root);

    // The static batching call; a test records the batches instead.
    public static CombineCall Combine = StaticBatchingUtility.Combine;

    sealed class Batch
    {
        public readonly List<GameObject> objects = new List<GameObject>();
        public int vertices;
    }

    public IEnumerator CombineRoutine(SectionContent content, Transform target, bool immediate)
    {
        if (content == null || target == null)
            yield break;
        Transform contentRoot = content.transform;
        var container = new GameObject(content.gameObject.name);
        container.SetActive(false);
        container.transform.parent = target;
        container.transform.localPosition = Vector3.zero;
        container.transform.localRotation = Quaternion.identity;

        var batch = new Batch();
        var sharedMeshes = new List<Object>();
        var meshInstances = new List<Object>();
        for (int g = 0; g < content.meshGroups.Length; ++g)
        {
            List<GameObject> group = content.meshGroups[g];
            if (group == null)
                yield break;
            for (int i = 0; i < group.Count; ++i)
            {
                if (!immediate && i > 0 && i % ObjectsPerPause == 0)
                    yield return new WaitForEndOfFrame();
                GameObject original = group[i];
                if (original == null)
                    yield break;
                List<Transform> children = SectionNames.DetachChildren(original.transform);
                GameObject copy = CopyUnder(original, container.transform, contentRoot);
                if (copy.name.ToLowerInvariant().Contains(NoBatchMarker))
                {
                    copy.SetActive(true);
                }
                else
                {
                    batch.objects.Add(copy);
                    var filter = original.GetComponent<MeshFilter>();
                    Mesh shared = filter != null ? filter.sharedMesh : null;
                    batch.vertices += shared != null ? shared.vertexCount : 0;
                    if (group.Count > 1 && filter != null)
                    {
                        meshInstances.Add(filter.mesh);
                        if (shared != null && !sharedMeshes.Contains(shared))
                            sharedMeshes.Add(shared);
                    }
                }
                foreach (Transform child in children)
                    if (child != null)
                        child.parent = original.transform;

                bool full = batch.vertices >= VertexLimit
                    || (batch.objects.Count > 0 && batch.objects.Count % ObjectsPerBatch == 0)
                    || i == group.Count - 1;
                if (full)
                {
                    IEnumerator combining = CombineBatch(batch, container, immediate);
                    while (combining.MoveNext())
                        yield return combining.Current;
                }
            }
        }
        if (batch.objects.Count > 0)
        {
            IEnumerator combining = CombineBatch(batch, container, immediate);
            while (combining.MoveNext())
                yield return combining.Current;
        }
        if (meshInstances.Count > 1 && CoroutineScheduler.Exists)
            yield return CoroutineScheduler.Instance.StartCoroutine(ReleaseRoutine(sharedMeshes, meshInstances));

        List<GameObject>[] lists = { content.propObjects, content.effectObjects, content.markerObjects };
        for (int l = 0; l < lists.Length; ++l)
        {
            List<GameObject> list = lists[l];
            for (int i = 0; i < list.Count; ++i)
            {
                if (i > 0 && i % ListObjectsPerPause == 0)
                    yield return new WaitForEndOfFrame();
                GameObject original = list[i];
                if (original == null)
                    continue;
                GameObject copy = CopyUnder(original, container.transform, contentRoot);
                original.SetActive(true);
                copy.SetActive(true);
                copy.name = SectionNames.StripCopySuffix(copy.name) + ListSuffixes[l];
            }
        }
    }

    static IEnumerator CombineBatch(Batch batch, GameObject container, bool immediate)
    {
        if (batch.objects.Count == 0)
            yield break;
        if (!immediate)
            yield return new WaitForEndOfFrame();
        Combine(batch.objects.ToArray(), container);
        foreach (GameObject o in batch.objects)
            o.SetActive(true);
        batch.objects.Clear();
        if (!immediate)
            yield return new WaitForEndOfFrame();
        batch.vertices = 0;
    }

    // The copy starts inactive, at the original's world placement, scaled by
    // the local scales up to the content's own object.
    static GameObject CopyUnder(GameObject original, Transform container, Transform contentRoot)
    {
        bool wasActive = original.activeSelf;
        original.SetActive(false);
        var copy = (GameObject)Instantiate(original, original.transform.position, original.transform.rotation);
        original.SetActive(wasActive);
        copy.transform.parent = container;
        copy.transform.position = original.transform.position;
        copy.transform.rotation = original.transform.rotation;
        Vector3 scale = original.transform.localScale;
        for (Transform t = original.transform.parent; t != null && t != contentRoot; t = t.parent)
            scale = Vector3.Scale(scale, t.localScale);
        if (contentRoot != null && original.transform != contentRoot && original.transform.IsChildOf(contentRoot))
            scale = Vector3.Scale(scale, contentRoot.localScale);
        copy.transform.localScale = scale;
        return copy;
    }

    public IEnumerator ReleaseRoutine(List<Object> objects, List<Object> assets)
    {
        for (int i = 0; i < objects.Count; ++i)
        {
            if (objects[i] != null)
                Destroy(objects[i]);
            if (i > 0 && i % ReleasesPerPause == 0)
                yield return new WaitForEndOfFrame();
        }
        objects.Clear();
        yield return new WaitForEndOfFrame();
        foreach (Object asset in assets)
            if (asset != null)
                Resources.UnloadAsset(asset);
        assets.Clear();
    }
}
