using System.Collections.Generic;
using OrvexEngine;

// Makes racers from the racer prefab of the loaded character bundles, keeps
// a pool of prepared opponents and one spare player racer.
public static class RacerSpawner
{
    public const string PlayerNameSuffix = "_Player";

    static readonly List<GameObject> pool = new List<GameObject>();
    static GameObject spare;

    public static IList<GameObject> Pool
    {
        get { return pool.AsReadOnly(); }
    }

    public static GameObject Spare
    {
        get { return spare; }
    }

    static GameObject Prefab(bool alternate)
    {
        return RacerSpawnServices.RacerPrefab != null ? RacerSpawnServices.RacerPrefab(alternate) : null;
    }

    // The copy of an inactive prefab stays asleep until it is activated.
    public static GameObject Instantiate(string tag, bool active, bool alternate)
    {
        GameObject prefab = Prefab(alternate);
        if (prefab == null)
            return null;
        prefab.SetActive(active);
        GameObject copy;
        try
        {
            copy = Object.Instantiate(prefab, Vector3.zero, Quaternion.identity) as GameObject;
        }
        finally
        {
            prefab.SetActive(true);
        }
        return Finish(copy, tag, active);
    }

    public static GameObject InstantiateAsIs(string tag, bool active, bool alternate)
    {
        GameObject prefab = Prefab(alternate);
        if (prefab == null)
            return null;
        return Finish(Object.Instantiate(prefab, Vector3.zero, Quaternion.identity) as GameObject, tag, active);
    }

    static GameObject Finish(GameObject copy, string tag, bool active)
    {
        if (copy == null)
            return null;
        SetTagRecursively(copy.transform, tag);
        copy.SetActive(active);
        return copy;
    }

    public static void SetTagRecursively(Transform target, string tag)
    {
        target.gameObject.tag = tag;
        for (int i = 0; i < target.childCount; ++i)
            SetTagRecursively(target.GetChild(i), tag);
    }

    public static void Configure(GameObject racer, string tag, CharacterRecord record, bool active, int extra)
    {
        // The appearance loads on the scheduler's host, or on the kept host
        // in a level without a scheduler: a racer never stays without it.
        if (RacerSpawnServices.AppearanceRoutine != null)
        {
            var routine = RacerSpawnServices.AppearanceRoutine(racer, record);
            if (routine != null)
            {
                MonoBehaviour host = CoroutineScheduler.Exists ? (MonoBehaviour)CoroutineScheduler.Instance
                                                               : PersistentCoroutineHost.Get();
                host.StartCoroutine(routine);
            }
        }
        if (RacerSpawnServices.ConfigureController != null)
            RacerSpawnServices.ConfigureController(racer, record, extra);
        if (RacerSpawnServices.RegisterRacer != null)
            RacerSpawnServices.RegisterRacer(tag, racer);
        racer.SetActive(active);
    }

    public static GameObject Create(string tag, CharacterRecord record, bool active, bool alternate)
    {
        GameObject racer = InstantiateAsIs(tag, active, alternate);
        if (racer != null)
            Configure(racer, tag, record, active, 0);
        return racer;
    }

    public static GameObject SpawnPlayerRacer(CharacterRecord record, bool active)
    {
        if (spare != null)
            Object.DestroyImmediate(spare);
        spare = null;
        if (RacerSpawnServices.PlayerRacer != null)
            Object.DestroyImmediate(RacerSpawnServices.PlayerRacer);
        RacerSpawnServices.PlayerRacer = null;
        GameObject racer = Create(RacerTags.PlayerTag, record, active, false);
        RacerSpawnServices.PlayerRacer = racer;
        if (racer == null)
            return null;
        string name = racer.name;
        if (name.ToLowerInvariant().EndsWith(SectionNames.CopySuffix.ToLowerInvariant(), System.StringComparison.Ordinal))
            name = name.Substring(0, name.Length - SectionNames.CopySuffix.Length);
        racer.name = name + PlayerNameSuffix;
        // The first local player's racer: its HUD's warnings are its own.
        var slot = racer.GetComponent<PlayerSlot>();
        if (slot == null)
            slot = racer.AddComponent<PlayerSlot>();
        if (slot.owner == null)
            slot.owner = new PlayerSlot.Owner { playerIndex = 0 };
        // The race session sets the player's loadout up from the save, which
        // marks the saved kinds' abilities ready: the slots are filled first.
        var loadout = racer.GetComponent<RacerLoadout>();
        if (loadout != null && RaceServices.Session is IRacerEntrySource)
        {
            loadout.EnsureAbilities(racer);
            loadout.SetupFromSave(SaveManager.Data);
        }
        if (RacerSpawnServices.PlayerRacerMade != null)
            RacerSpawnServices.PlayerRacerMade(racer);
        return racer;
    }

    public static void Prewarm(string tag, int count, bool alternate)
    {
        for (int i = 0; i < count; ++i)
        {
            GameObject racer = Instantiate(tag, false, alternate);
            if (racer == null)
                return;
            if (tag == RacerTags.PlayerTag)
                spare = racer;
            else
                pool.Add(racer);
        }
    }

    public static void Clear(string tag)
    {
        if (tag == RacerTags.PlayerTag)
        {
            if (spare != null)
                Object.Destroy(spare);
            return;
        }
        while (pool.Count > 0)
        {
            GameObject racer = TakePooled();
            if (racer != null)
                Object.Destroy(racer);
        }
        pool.Clear();
    }

    public static GameObject TakePooled()
    {
        if (pool.Count == 0)
            return null;
        GameObject racer = pool[0];
        pool.RemoveAt(0);
        return racer;
    }

    public static void ReturnToPool(GameObject racer)
    {
        pool.Add(racer);
    }
}
