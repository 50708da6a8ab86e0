using System.Collections;
using System.Collections.Generic;
using OrvexEngine;

// Takes removed section objects apart over several frames so a removal
// never costs one long frame.
public class SectionDisposer : ScriptableObject
{
    public const string HolderName = "DisposedSections";
    public const string MarkerName = "KeepOnDispose";
    public const string CombinedParentName = "Combined";
    const string PoolMarker = "pool";
    const string MeshMarkerA = "combined";
    const string MeshMarkerB = "mesh";
    const string SparedTypeText = "Transform";

    GameObject holder;

    public void Init()
    {
        holder = GameObject.Find(HolderName);
        if (holder == null)
            holder = new GameObject(HolderName);
        DontDestroyOnLoad(holder);
    }

    public GameObject Holder
    {
        get { return holder; }
    }

    public static bool IsMarkedObject(GameObject candidate)
    {
        return candidate != null && candidate.name == MarkerName;
    }

    static bool IsCombinedMesh(Mesh mesh)
    {
        if (mesh == null)
            return false;
        string lower = mesh.name.ToLowerInvariant();
        return lower.Contains(MeshMarkerA) && lower.Contains(MeshMarkerB);
    }

    static bool IsPooled(GameObject candidate)
    {
        return candidate.name.ToLowerInvariant().Contains(PoolMarker);
    }

    // Pooled objects keep their children: they go to the holder, last first.
    void MoveChildrenToHolder(Transform source, List<Transform> front)
    {
        for (int i = source.childCount - 1; i >= 0; --i)
        {
            Transform child = source.GetChild(i);
            if (front != null)
                front.Insert(0, child);
            child.parent = holder != null ? holder.transform : null;
        }
    }

    public IEnumerator CollectRoutine(GameObject section, List<Transform> list)
    {
        var gathered = new List<Transform>();
        if (section != null)
        {
            Transform root = section.transform;
            for (int c = 0; c < root.childCount; ++c)
            {
                Transform child = root.GetChild(c);
                if (child.name == CombinedParentName)
                {
                    if (child.childCount > 0)
                        foreach (Transform t in child.GetChild(0))
                            gathered.Add(t);
                }
                else
                {
                    gathered.AddRange(child.GetComponentsInChildren<Transform>(true));
                }
                yield return new WaitForEndOfFrame();
            }
        }
        for (int i = 0; i < gathered.Count; ++i)
        {
            if (i > 0 && i % 20 == 0)
                yield return new WaitForEndOfFrame();
            Transform t = gathered[i];
            if (t == null || IsMarkedObject(t.gameObject) || (t.parent != null && IsMarkedObject(t.parent.gameObject)))
                continue;
            if (IsPooled(t.gameObject))
            {
                MoveChildrenToHolder(t, list);
                Destroy(section);
                continue;
            }
            var renderer = t.GetComponent<Renderer>();
            if (renderer != null)
            {
                foreach (Material m in renderer.materials)
                    Destroy(m);
                Destroy(renderer);
            }
            list.Add(t);
            t.parent = holder != null ? holder.transform : null;
            t.gameObject.SetActive(false);
        }
        yield return new WaitForEndOfFrame();
    }

    public IEnumerator ReleaseListRoutine(List<Transform> list)
    {
        for (int i = 0; i < list.Count; ++i)
        {
            if (i > 0 && i % 15 == 0)
                yield return new WaitForEndOfFrame();
            Transform t = list[i];
            if (t == null)
            {
                if (!ReferenceEquals(t, null))
                    Debug.LogWarning("SectionDisposer: a listed object is gone");
                continue;
            }
            if (IsMarkedObject(t.gameObject))
                continue;
            ReleaseMeshes(t.gameObject);
            var renderer = t.GetComponent<Renderer>();
            if (renderer != null)
            {
                renderer.enabled = false;
                foreach (Material m in renderer.materials)
                {
                    if (m.mainTexture != null)
                        Destroy(m.mainTexture);
                    Destroy(m);
                }
                DestroyImmediate(renderer);
            }
            StopParticles(t.gameObject);
            t.parent = null;
            DestroyImmediate(t.gameObject);
        }
        yield return new WaitForEndOfFrame();
    }

    static void ReleaseMeshes(GameObject target)
    {
        var filter = target.GetComponent<MeshFilter>();
        if (filter == null)
            return;
        Mesh shared = filter.sharedMesh;
        if (IsCombinedMesh(shared))
        {
            filter.sharedMesh = null;
            DestroyImmediate(shared, true);
        }
    }

    static void StopParticles(GameObject target)
    {
        var particles = target.GetComponent<ParticleSystem>();
        if (particles != null)
        {
            particles.enableEmission = false;
            DestroyImmediate(particles);
        }
    }

    public IEnumerator RemoveObjectRoutine(GameObject target)
    {
        if (target == null)
            yield break;
        var children = new List<Transform>();
        foreach (Transform child in target.transform)
            children.Add(child);
        foreach (Transform child in children)
        {
            if (child == null || IsMarkedObject(child.gameObject))
                continue;
            yield return FramedInstantiator.RunNested(RemoveObjectRoutine(child.gameObject));
            yield return new WaitForEndOfFrame();
        }
        if (target == null)
            yield break;
        if (IsPooled(target))
        {
            MoveChildrenToHolder(target.transform, null);
            Destroy(target);
            yield break;
        }
        ReleaseMeshes(target);
        StopParticles(target);
        foreach (Component c in target.GetComponents<Component>())
            if (c != null && !c.GetType().Name.Contains(SparedTypeText))
                Destroy(c);
        Destroy(target);
    }

    public const int ReleaseSlice = 20;

    // Disables the renderers below the object and destroys their material
    // instances, a slice of objects per frame.
    public IEnumerator RendererReleaseRoutine(GameObject target)
    {
        return SlicedWalk(target, ReleaseRenderer);
    }

    public IEnumerator RendererReleaseListRoutine(List<GameObject> targets)
    {
        for (int i = 0; i < targets.Count; ++i)
        {
            if (i > 0 && i % ReleaseSlice == 0)
                yield return new WaitForEndOfFrame();
            ReleaseRenderers(targets[i]);
        }
    }

    // Destroys the combined meshes below the object, a slice of objects per frame.
    public IEnumerator MeshReleaseRoutine(GameObject target)
    {
        return SlicedWalk(target, ReleaseMeshes);
    }

    public IEnumerator MeshReleaseListRoutine(List<GameObject> targets)
    {
        for (int i = 0; i < targets.Count; ++i)
        {
            if (i > 0 && i % ReleaseSlice == 0)
                yield return new WaitForEndOfFrame();
            ReleaseMeshesBelow(targets[i]);
        }
    }

    // Depth first, leaving marked objects and what lies below them alone.
    static void CollectUnmarked(Transform root, List<GameObject> into)
    {
        if (root == null || IsMarkedObject(root.gameObject))
            return;
        into.Add(root.gameObject);
        foreach (Transform child in root)
            CollectUnmarked(child, into);
    }

    static IEnumerator SlicedWalk(GameObject target, System.Action<GameObject> release)
    {
        var all = new List<GameObject>();
        if (target != null)
            CollectUnmarked(target.transform, all);
        for (int i = 0; i < all.Count; ++i)
        {
            if (i > 0 && i % ReleaseSlice == 0)
                yield return new WaitForEndOfFrame();
            if (all[i] != null)
                release(all[i]);
        }
    }

    static void ReleaseRenderer(GameObject target)
    {
        var renderer = target.GetComponent<Renderer>();
        if (renderer == null)
            return;
        renderer.enabled = false;
        foreach (Material m in renderer.materials)
            Destroy(m);
    }

    static void ReleaseRenderers(GameObject target)
    {
        if (target == null)
            return;
        ReleaseRenderer(target);
        foreach (Transform child in target.transform)
            ReleaseRenderers(child.gameObject);
    }

    static void ReleaseMeshesBelow(GameObject target)
    {
        if (target == null)
            return;
        ReleaseMeshes(target);
        foreach (Transform child in target.transform)
            ReleaseMeshesBelow(child.gameObject);
    }
}
