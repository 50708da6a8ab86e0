using System.Collections.Generic;
using OrvexEngine;

// Deactivated copies of prefabs grouped by the prefab's name under one root,
// taken and given back instead of instantiated and destroyed.
public class NamedObjectPool : SingletonBehaviour<NamedObjectPool>
{
    public const int CopiesPerPreload = 20;
    public const string RootName = "NamedObjectPool";

    public Transform root;
    public Dictionary<string, List<GameObject>> groups;
    public GameObject lastTaken;

    public override void Awake()
    {
        groups = new Dictionary<string, List<GameObject>>();
        base.Awake();
    }

    public override void Start()
    {
        base.Start();
        EnsureRoot();
    }

    void EnsureRoot()
    {
        if (root == null)
            root = new GameObject(RootName).transform;
    }

    public void Preload(GameObject prefab)
    {
        if (prefab == null)
            return;
        EnsureRoot();
        ObjectNameCleaner.CleanInstanceName(prefab);
        List<GameObject> group;
        if (!groups.TryGetValue(prefab.name, out group))
        {
            group = new List<GameObject>(CopiesPerPreload);
            groups[prefab.name] = group;
        }
        for (int i = 0; i < CopiesPerPreload; ++i)
        {
            var copy = Instantiate(prefab) as GameObject;
            if (copy == null)
                continue;
            copy.SetActive(false);
            copy.transform.parent = root;
            ObjectNameCleaner.CleanInstanceName(copy);
            group.Add(copy);
        }
    }

    // The group's first copy always stays: it holds the mesh that Release
    // gives back to returned copies.
    public GameObject Take(string name)
    {
        List<GameObject> group;
        if (name == null || !groups.TryGetValue(name, out group) || group.Count <= 1)
            return null;
        GameObject copy = group[group.Count - 1];
        group.RemoveAt(group.Count - 1);
        lastTaken = copy;
        return copy;
    }

    public void Release(GameObject copy)
    {
        if (copy == null)
            return;
        List<GameObject> group;
        if (!groups.TryGetValue(copy.name, out group) || group.Count == 0)
        {
            Destroy(copy);
            return;
        }
        var filter = copy.GetComponent<MeshFilter>();
        var original = group[0] != null ? group[0].GetComponent<MeshFilter>() : null;
        if (filter != null && original != null)
            filter.sharedMesh = original.sharedMesh;
        group.Add(copy);
        copy.SetActive(false);
        EnsureRoot();
        copy.transform.parent = root;
        copy.transform.localPosition = Vector3.zero;
    }

    public void Clear()
    {
        foreach (List<GameObject> group in groups.Values)
        {
            foreach (GameObject copy in group)
                if (copy != null)
                    Destroy(copy);
            group.Clear();
        }
        groups.Clear();
    }
}
