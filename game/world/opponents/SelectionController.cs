using System.Collections.Generic;
using OrvexEngine;

// Owns the computer racers of a race: when the selection changes it throws
// the old racers away and has the loader prepare the assets; the loader then
// hands it the racer requests, and it makes, names and registers up to six
// racers, one per slot.
public sealed class SelectionController : SingletonBehaviour<SelectionController>
{
    public const int slotCount = 6;
    public const int defaultActiveCount = 2;
    public const string FirstSelectionEvent = "SelectionChanged";
    public const string SecondSelectionEvent = "SelectionConfirmed";
    public const string RacerNamePrefix = "Racer_";
    // The resource a racer is made from when the loaded bundle has no prefab.
    public static string DefaultRacerPath = "racers/default";

    public static int activeCount = defaultActiveCount;
    public static int unusedValue = 1;

    RacerSlot[] racerSlots = new RacerSlot[slotCount];
    readonly Dictionary<GameObject, RacerLoadRequest> entryByRacer = new Dictionary<GameObject, RacerLoadRequest>();
    string currentSelection = string.Empty;
    readonly List<RacerLoadRequest> racerRequests = new List<RacerLoadRequest>();
    List<RacerSettingsEntry> settingsEntries;
    int racerCount;
    int loadedCount;

    public float ValueA { get; set; }
    public float ValueB { get; set; }

    public RacerSlot[] Slots
    {
        get { return racerSlots; }
    }

    // The racers a screen chose for this race; none when it chose none.
    public List<RacerSettingsEntry> Entries
    {
        get { return settingsEntries; }
    }

    public int RequestCount
    {
        get { return racerRequests.Count; }
    }

    public int RacerCount
    {
        get { return racerCount; }
    }

    public int LoadedCount
    {
        get { return loadedCount; }
    }

    public override void Awake()
    {
        base.Awake();
        EventBus.AddListener(FirstSelectionEvent, this, OnSelectionEvent);
        EventBus.AddListener(SecondSelectionEvent, this, OnSelectionEvent);
    }

    public override void OnDestroy()
    {
        EventBus.RemoveListenersOf(this);
        base.OnDestroy();
    }

    public void OnSelectionEvent(EventPayload payload)
    {
        // Once the level's race has begun its racers stay on the road: a new
        // selection is raced from the next level load, which builds its roster.
        if (RaceUnderWay)
            return;
        IAssetSetLoader loader = RaceServices.Loader;
        CountedItem item = CountedItemCatalog.TryGetItem(SaveManager.Data.GetSelectionNameOrDefault());
        string a = Lower(item != null ? item.levelName : null);
        string b = Lower(loader != null ? loader.LoadedLevelName : null);
        string selected = Lower(SaveManager.Data.GetSelectedItemId(0));
        if (a == b && selected == Lower(currentSelection))
            return;
        currentSelection = selected;
        loadedCount = 0;
        DestroyRacers();
        racerSlots = new RacerSlot[slotCount];
        if (loader != null)
            loader.PrepareAssets();
    }

    static bool RaceUnderWay
    {
        get { return SingletonBehaviour<RaceSession>.Exists && SingletonBehaviour<RaceSession>.Instance.raceBegun; }
    }

    public void SetEntries(List<RacerSettingsEntry> entries)
    {
        settingsEntries = entries;
        int valid = CountValidEntries();
        activeCount = valid > 0 ? valid : defaultActiveCount;
        DestroyRacers();
    }

    public int CountValidEntries()
    {
        int count = 0;
        if (settingsEntries != null)
            foreach (RacerSettingsEntry entry in settingsEntries)
                if (entry != null && entry.IsValid)
                    ++count;
        return count;
    }

    public void SetupRacers(List<RacerLoadRequest> requests, int start)
    {
        racerRequests.Clear();
        for (int i = 0; i < Mathf.Min(activeCount, slotCount); ++i)
            racerSlots[i] = new RacerSlot();
        racerCount = 0;
        for (int i = start; i < requests.Count && i < slotCount; ++i)
        {
            RacerLoadRequest request = requests[i];
            if (request == null || !request.isRacer)
                continue;
            racerRequests.Add(request);
            if (racerCount >= slotCount)
                continue;
            if (racerSlots[racerCount].racer != null)
            {
                Debug.LogError("SelectionController: slot " + racerCount + " still holds a racer; no racer is made for " +
                               request.itemId);
                continue;
            }
            GameObject racer = TakeSpareRacer();
            if (racer != null)
                ConfigureRacer(racer, RacerTags.OpponentTag, request);
            else
                racer = CreateRacer(request, RacerTags.OpponentTag, false);
            if (racer == null)
                continue;
            racerSlots[racerCount] = new RacerSlot { racer = racer, follower = RaceServices.FindFollower(racer) };
            entryByRacer[racer] = request;
            ++racerCount;
        }
    }

    static GameObject TakeSpareRacer()
    {
        List<GameObject> spares = RaceServices.SpareRacers;
        while (spares.Count > 0)
        {
            GameObject spare = spares[spares.Count - 1];
            spares.RemoveAt(spares.Count - 1);
            if (spare != null)
                return spare;
        }
        return null;
    }

    GameObject CreateRacer(RacerLoadRequest request, string tag, bool active)
    {
        GameObject racer = InstantiateRacer(request.itemId, tag, active);
        if (racer != null)
            ConfigureRacer(racer, tag, request);
        return racer;
    }

    // The bundle's prefab of the name, else the default resource; none (with
    // an error) when both are missing.
    public GameObject InstantiateRacer(string name, string tag, bool active)
    {
        IAssetSetLoader loader = RaceServices.Loader;
        GameObject prefab = loader != null ? loader.GetRacerPrefab(name) : null;
        if (prefab == null)
            prefab = Resources.Load(DefaultRacerPath) as GameObject;
        if (prefab == null)
        {
            Debug.LogError("SelectionController: no racer prefab for " + name + " and none at " + DefaultRacerPath);
            return null;
        }
        var racer = (GameObject)Instantiate(prefab, Vector3.zero, Quaternion.identity);
        SetTagRecursively(racer.transform, tag);
        racer.SetActive(active);
        return racer;
    }

    public void ConfigureRacer(GameObject racer, string tag, RacerLoadRequest request)
    {
        racer.name = RacerNamePrefix + request.itemId;
        IAssetSetLoader loader = RaceServices.Loader;
        if (loader != null)
            loader.LoadRacerModel(racer, request, OnRacerLoaded);
        var loadout = racer.GetComponent<RacerLoadout>();
        if (loadout != null && request.loadout != null)
        {
            loadout.Setup(request.loadout, 0, 0);
            loadout.EnsureAbilities(racer);
        }
        if (loader != null && RaceServices.Session != null)
            RaceServices.Session.SetRacer(loader.GetRaceIndex(request.itemId), racer);
    }

    public void OnRacerLoaded(GameObject racer)
    {
        ++loadedCount;
    }

    // Gives each live slot racer its settings entry's value and tuning, then
    // makes it ready to drive. Nothing without entries.
    public void ApplyRacerSettings()
    {
        if (settingsEntries == null || settingsEntries.Count == 0)
            return;
        for (int i = 0; i < settingsEntries.Count && i < slotCount; ++i)
        {
            GameObject racer = racerSlots[i].racer;
            RacerSettingsEntry entry = settingsEntries[i];
            if (racer == null || entry == null || !entry.IsValid)
                continue;
            var target = racer.GetComponent<EventDrivenBehaviour>() as IRacerSettingsTarget;
            if (target != null)
                target.ApplySettings(entry.value, new RacerTuning
                    { value = entry.value, first = entry.first, second = entry.second, third = entry.third });
            PrepareOpponent(racer);
        }
    }

    // Makes the racer's driver its controller's input source; a racer without
    // a driver logs an error naming it.
    public void PrepareOpponent(GameObject racer)
    {
        var driver = racer.GetComponent<EventDrivenBehaviour>();
        if (driver == null)
        {
            Debug.LogError("SelectionController: " + racer.name + " has no driver");
            return;
        }
        var controller = racer.GetComponent<RacerController>();
        if (controller != null)
            controller.inputSource = driver;
    }

    // The race population: the competitors on the roster's slots.
    public List<GameObject> Competitors
    {
        get
        {
            var found = new List<GameObject>();
            foreach (RacerSlot slot in racerSlots)
                if (slot.racer != null)
                    found.Add(slot.racer);
            return found;
        }
    }

    // A copy of the racers in the slots, for whoever draws among them.
    public GameObject[] GetCandidates()
    {
        return Competitors.ToArray();
    }

    // Makes count competitors on the racer factory's pooled racers, one per
    // request of the asset table's race setup (the saved selection's): its
    // name, models and stats are the game's, a record of the player's own
    // rider ridden by another. A pooled racer the table leaves out still
    // races, on the roster without a request or stats.
    public void Refresh(int count)
    {
        List<GameObject> spares = RaceServices.SpareRacers;
        spares.Clear();
        var pooled = new List<GameObject>();
        for (int i = 0; i < count; ++i)
        {
            GameObject racer = RacerSpawner.TakePooled();
            if (racer != null)
                pooled.Add(racer);
        }
        for (int i = pooled.Count - 1; i >= 0; --i)
            spares.Add(pooled[i]);
        AssetSetLoader.preparedRecords.Clear();
        string setup = SaveManager.Data.GetSelectionNameOrDefault();
        NamedAssetEntry entry = NamedAssetTable.Instance.TryGetEntry(setup);
        if (entry != null)
        {
            var taken = new List<string>();
            foreach (AssetRecord record in entry.primaryRecords)
                if (record != null)
                    taken.Add(record.itemId);
            foreach (AssetRecord record in entry.primaryRecords)
                if (record != null && AssetSetLoader.preparedRecords.Count < count)
                    AssetSetLoader.QueueAssetRecord(AssetSetLoader.RecordBesidePlayer(record, taken));
        }
        else if (NamedAssetTable.Instance.entries.Count > 0)
        {
            Debug.LogError("SelectionController: the asset table has no race setup " + setup +
                           "; the computer racers race without stats");
        }
        SetupRacers(AssetSetLoader.preparedRecords, 0);
        for (int i = 0; i < count && i < slotCount; ++i)
        {
            if (racerSlots[i].racer != null || spares.Count == 0)
                continue;
            GameObject spare = spares[spares.Count - 1];
            spares.RemoveAt(spares.Count - 1);
            racerSlots[i] = new RacerSlot { racer = spare, follower = RaceServices.FindFollower(spare) };
            // No request, no models: the race set-up does not wait for them.
            AssetBundleLoader.GiveUpModelsOf(spare);
        }
    }

    public void DestroyRacers()
    {
        foreach (RacerSlot slot in racerSlots)
            if (slot.racer != null)
                Destroy(slot.racer);
        loadedCount = 0;
    }

    public void DeactivateRacers()
    {
        foreach (RacerSlot slot in racerSlots)
            if (slot.racer != null)
                slot.racer.SetActive(false);
    }

    public RacerLoadRequest GetEntryFor(GameObject racer)
    {
        RacerLoadRequest request;
        return racer != null && entryByRacer.TryGetValue(racer, out request) ? request : null;
    }

    public OpponentStatsRecord GetStatsFor(GameObject racer)
    {
        RacerLoadRequest request = GetEntryFor(racer);
        return request != null ? NamedAssetTable.Instance.GetStats(request.statsIndex) : null;
    }

    public ILaneFollower GetFollowerFor(GameObject racer)
    {
        foreach (RacerSlot slot in racerSlots)
            if (slot.racer != null && slot.racer == racer)
                return slot.follower;
        return null;
    }

    public GameObject GetRacerAt(int index)
    {
        return index >= 0 && index < slotCount ? racerSlots[index].racer : null;
    }

    public GameObject FindRacerByName(string name)
    {
        foreach (RacerSlot slot in racerSlots)
            if (slot.racer != null && slot.racer.name == name)
                return slot.racer;
        return racerSlots[0].racer;
    }

    static void SetTagRecursively(Transform target, string tag)
    {
        target.gameObject.tag = tag;
        for (int i = 0; i < target.childCount; ++i)
            SetTagRecursively(target.GetChild(i), tag);
    }

    static string Lower(string text)
    {
        return (text ?? string.Empty).ToLowerInvariant();
    }
}
