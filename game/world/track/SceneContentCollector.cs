using System.Collections;
using System.Collections.Generic;
using OrvexEngine;

// Inventories the renderable content under a game object: visible objects,
// their shared meshes, their mesh filters grouped by first material (at most
// 16 groups), colliders and particle systems; makes per-object mesh copies
// and releases everything again. Entry points for scene set-up code; one
// marked to collect when placed inventories and registers itself as the
// world-section manager lays its section.
public class SceneContentCollector : BaseBehaviour
{
    public const int GroupCount = 16;
    // A node whose name holds this is collected but its children are not.
    public const string StopDescentText = "_nodescend";
    public const string ExcludedTag = "EditorOnly";

    public List<GameObject> objects = new List<GameObject>();
    public List<Mesh> sharedMeshes = new List<Mesh>();
    public List<Mesh> meshCopies = new List<Mesh>();
    public List<MeshFilter> meshFilters = new List<MeshFilter>();
    public List<ParticleSystem> particleSystems = new List<ParticleSystem>();
    public List<Collider> colliders = new List<Collider>();
    public List<Light> lights = new List<Light>();
    public string text = string.Empty;
    public MaterialGroup[] materialGroups;
    public int value;
    public bool collectWhenPlaced;

    static readonly List<SceneContentCollector> registered;

    static SceneContentCollector()
    {
        registered = new List<SceneContentCollector>();
    }

    public SceneContentCollector()
    {
        materialGroups = new MaterialGroup[GroupCount];
        for (int i = 0; i < GroupCount; ++i)
            materialGroups[i] = new MaterialGroup();
    }

    public override void OnDestroy()
    {
        registered.Remove(this);
        base.OnDestroy();
    }

    // The world-section manager's message to every object of a section it
    // has just laid.
    public void OnSectionPlaced()
    {
        if (!collectWhenPlaced || registered.Contains(this))
            return;
        Collect();
        Register(this);
        int groups = 0;
        foreach (MaterialGroup group in materialGroups)
            if (group.material != null)
                ++groups;
        Debug.Log(string.Format("SceneContentCollector: {0} on {1} gathers {2} objects, {3} meshes in {4} material groups, " +
                                "and the registered collectors hold {5}",
                                name, CachedTransform.root.name, objects.Count, sharedMeshes.Count, groups, GetAllObjects().Count));
    }

    public void Collect()
    {
        Collect(CachedGameObject, CachedTransform);
    }

    public void Collect(GameObject node, Transform parent)
    {
        if (node == null)
            node = CachedGameObject;
        if (parent == null)
            parent = node.transform;
        if (!node.name.ToLowerInvariant().Contains(StopDescentText))
        {
            Transform t = node.transform;
            var children = new List<GameObject>();
            for (int i = 0; i < t.childCount; ++i)
                children.Add(t.GetChild(i).gameObject);
            foreach (GameObject child in children)
                Collect(child, parent);
        }
        bool active = node.activeSelf && node.activeInHierarchy;
        var renderer = node.GetComponent<Renderer>();
        if (active && renderer != null && renderer.enabled && renderer.sharedMaterial != null && !node.CompareTag(ExcludedTag))
            CollectVisible(node, renderer, parent);
        var collider = node.GetComponent<Collider>();
        if (collider != null && collider.enabled && active && !(collider is MeshCollider))
            colliders.Add(collider);
        if (!active)
            return;
        var particles = node.GetComponent<ParticleSystem>();
        if (particles != null)
            particleSystems.Add(particles);
        var light = node.GetComponent<Light>();
        if (light != null)
            lights.Add(light);
    }

    void CollectVisible(GameObject node, Renderer renderer, Transform parent)
    {
        objects.Add(node);
        var filter = node.GetComponent<MeshFilter>();
        if (filter == null)
        {
            Debug.Log("SceneContentCollector: no mesh filter under " + node.transform.root.name + ", skipped");
            return;
        }
        MaterialGroup group = GroupFor(renderer.sharedMaterials[0]);
        if (group != null)
            group.meshFilters.Add(filter);
        meshFilters.Add(filter);
        if (filter.sharedMesh != null && !sharedMeshes.Contains(filter.sharedMesh))
            sharedMeshes.Add(filter.sharedMesh);
        if (node.transform != parent)
            node.transform.parent = parent;
    }

    // The group of the material, or the first free one; none once all 16 are taken.
    MaterialGroup GroupFor(Material material)
    {
        foreach (MaterialGroup group in materialGroups)
            if (group.material == material)
                return group;
        foreach (MaterialGroup group in materialGroups)
            if (group.material == null)
            {
                group.material = material;
                return group;
            }
        return null;
    }

    public void CopyMeshes()
    {
        meshCopies.Clear();
        foreach (MeshFilter filter in meshFilters)
            if (filter != null)
                meshCopies.Add(filter.mesh);
    }

    public void Release()
    {
        StartCoroutine(DestroyCopies());
        for (int i = 0; i < sharedMeshes.Count; ++i)
        {
            if (sharedMeshes[i] != null)
                Resources.UnloadAsset(sharedMeshes[i]);
            sharedMeshes[i] = null;
        }
        sharedMeshes.Clear();
    }

    IEnumerator DestroyCopies()
    {
        foreach (Mesh copy in meshCopies)
        {
            if (copy != null)
                Destroy(copy);
            yield return new WaitForEndOfFrame();
        }
        meshCopies.Clear();
    }

    // Once each: a second registration would count its objects twice.
    public static void Register(SceneContentCollector collector)
    {
        if (collector != null && !registered.Contains(collector))
            registered.Add(collector);
    }

    public static List<GameObject> GetAllObjects()
    {
        var all = new List<GameObject>();
        foreach (SceneContentCollector collector in registered)
            if (collector != null && !collector.IsDestroyed)
                all.AddRange(collector.objects);
        return all;
    }
}
