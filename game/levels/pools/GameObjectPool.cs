using System;
using System.Collections.Generic;
using OrvexEngine;

// A fixed set of copies of one prefab, handed out and taken back instead of
// being instantiated and destroyed. Copies are made inactive; a taken one is
// activated before the take callback runs.
public sealed partial class GameObjectPool
{
    readonly GameObject prefab;
    readonly string objectName;
    readonly int capacity;
    readonly Action<GameObject> onTaken;
    readonly Action<GameObject> onCreated;
    readonly List<GameObject> all = new List<GameObject>();
    readonly Stack<GameObject> free = new Stack<GameObject>();
    GameObject container;

    public GameObjectPool(int capacity, GameObject prefab, string objectName, bool prewarm,
                          Action<GameObject> onTaken, Action<GameObject> onCreated)
    {
        this.capacity = capacity;
        this.prefab = prefab;
        this.objectName = objectName;
        this.onTaken = onTaken;
        this.onCreated = onCreated;
        if (prewarm)
            while (all.Count < capacity && Create())
            {
            }
    }

    // Where free objects wait.
    public GameObject Container
    {
        get
        {
            if (container == null)
                container = new GameObject(objectName + " pool");
            return container;
        }
    }

    public bool HasFree
    {
        get
        {
            Prune();
            return free.Count > 0 || all.Count < capacity;
        }
    }

    public int FreeCount
    {
        get
        {
            Prune();
            return free.Count;
        }
    }

    bool Create()
    {
        if (prefab == null)
            return false;
        var copy = OrvexEngine.Object.Instantiate(prefab) as GameObject;
        if (copy == null)
            return false;
        copy.name = objectName;
        copy.SetActive(false);
        copy.transform.parent = Container.transform;
        all.Add(copy);
        free.Push(copy);
        if (onCreated != null)
            onCreated(copy);
        return true;
    }

    // A free object, activated; null when all are out.
    public GameObject Take()
    {
        Prune();
        if (free.Count == 0 && (all.Count >= capacity || !Create()))
            return null;
        GameObject taken = free.Pop();
        taken.SetActive(true);
        if (onTaken != null)
            onTaken(taken);
        return taken;
    }

    // Back into the pool, switched off; an object that is free already or
    // not of this pool is left alone, so nothing is handed out twice.
    public bool Return(GameObject returned)
    {
        if (returned == null || !all.Contains(returned) || free.Contains(returned))
            return false;
        returned.SetActive(false);
        returned.transform.parent = Container.transform;
        free.Push(returned);
        return true;
    }

    public void DestroyObjects()
    {
        foreach (GameObject pooled in all)
            if (pooled != null)
                OrvexEngine.Object.Destroy(pooled);
        all.Clear();
        free.Clear();
        if (container != null)
            OrvexEngine.Object.Destroy(container);
        container = null;
    }

    // Objects destroyed from outside leave the pool.
    void Prune()
    {
        all.RemoveAll(pooled => pooled == null);
        if (free.Count == 0)
            return;
        var live = new List<GameObject>(free);
        live.RemoveAll(pooled => pooled == null);
        free.Clear();
        for (int i = live.Count - 1; i >= 0; --i)
            free.Push(live[i]);
    }
}
