using System.Collections;
using System.Collections.Generic;
using Newtonsoft.Json;
using OrvexEngine;

// The world-section manager: reads a world definition, chooses the start
// section, places sections one after another through routines queued on the
// placement channel, keeps at most five live sections and owns the section
// service objects.
public partial class IndexedChoice : SingletonBehaviour<IndexedChoice>
{
    public const int PlacementChannel = 100;
    public const int LiveSectionCapacity = 5;
    public const string BuildContainerName = "SectionBuild";
    public const string SectionsRootName = "SectionSockets";
    public const string FixedSectionName = "Tutorial";
    public const string SectionMessage = "OnSectionPlaced";
    public const string DefaultChildName = "none";
    const string DefaultWorldName = "world";
    const string DefaultWorldLabel = "World";

    // The engine's fog; a host without render settings keeps none, so a
    // test watches the calls here.
    public static System.Action<Color, float> ApplyFog = (colour, density) =>
    {
        RenderSettings.fogColor = colour;
        RenderSettings.fogDensity = density;
    };

    SectionPlacedCallback sectionPlaced;
    string worldName = DefaultWorldName;
    string worldLabel = DefaultWorldLabel;
    TextAsset worldAsset;
    List<SectionDefinition> sections = new List<SectionDefinition>();
    Transform placementAnchor;
    GameObject sectionsRoot;
    List<GameObject> liveSections = new List<GameObject>();
    List<GameObject> pairedSockets = new List<GameObject>();
    readonly GameObject[] splitResult = new GameObject[2];
    readonly List<SectionRecord> removalRecords = new List<SectionRecord>();
    readonly Dictionary<string, int> nameCounts = new Dictionary<string, int>();
    readonly Dictionary<string, int> timesLaid = new Dictionary<string, int>();
    static GameObject buildContainer;
    public string preferredName;
    // The world a track shows, selected as the manager starts; a level that
    // selects its world otherwise leaves it empty.
    public TextAsset world;
    int worldValue;
    Color fogColour;
    float fogDensity;
    public int defaultStartIndex;
    int chosenIndex = -1;
    bool placing;
    // Set while the end of a race stands on the sections laid so far (its
    // podium past the line, shown once the other device's time is in):
    // sections placed meanwhile leave the oldest in place.
    public bool keepLiveSections;
    // The laid sections' lanes as the track objects (coin rows) find them,
    // kept in RaceServices.Streamer while this lives unless another owner
    // filled the slot first.
    readonly LaneTrackStreamer streamer = new LaneTrackStreamer();

    public override void Awake()
    {
        base.Awake();
        if (!ReferenceEquals(Instance, this))
            return;
        if (buildContainer == null)
        {
            Debug.Log("IndexedChoice: making the build container");
            buildContainer = new GameObject(BuildContainerName);
            DontDestroyOnLoad(buildContainer);
        }
        CreateServices();
        sectionPlaced = OnSectionRequested;
        sections = new List<SectionDefinition>(20);
        liveSections = new List<GameObject>(LiveSectionCapacity);
        sectionsRoot = GameObject.Find(SectionsRootName);
        if (sectionsRoot == null)
            sectionsRoot = new GameObject(SectionsRootName);
        DontDestroyOnLoad(sectionsRoot);
        placementAnchor = transform;
    }

    public override void Start()
    {
        base.Start();
        Shader.WarmupAllShaders();
        if (!ReferenceEquals(Instance, this))
            return;
        if (RaceServices.Streamer == null)
            RaceServices.Streamer = streamer;
        if (world != null)
            SelectWorld(world);
    }

    public override void OnDestroy()
    {
        EventBus.RemoveListenersOf(this);
        if (ReferenceEquals(RaceServices.Streamer, streamer))
            RaceServices.Streamer = null;
        base.OnDestroy();
    }

    public List<SectionDefinition> Sections
    {
        get { return sections; }
    }

    public GameObject SectionsRoot
    {
        get { return sectionsRoot; }
    }

    public int LiveSectionCount
    {
        get { return liveSections.Count; }
    }

    public int PairedCount
    {
        get { return pairedSockets.Count; }
    }

    // The live section of that number, oldest first, or null.
    public GameObject LiveSection(int number)
    {
        return number >= 0 && number < liveSections.Count ? liveSections[number] : null;
    }

    public int CurrentIndex
    {
        get { return chosenIndex; }
    }

    public bool IsNearlyFull
    {
        get { return liveSections.Count >= LiveSectionCapacity - 1; }
    }

    // The definition's own number, kept for the screens.
    public int WorldValue
    {
        get { return worldValue; }
    }

    public TextAsset WorldAsset
    {
        get { return worldAsset; }
    }

    public string WorldName
    {
        get { return worldName; }
    }

    public string WorldLabel
    {
        get { return worldLabel; }
    }

    public SectionPlacedCallback SectionPlaced
    {
        get { return sectionPlaced; }
    }

    public Transform PlacementAnchor
    {
        get { return placementAnchor; }
    }

    public bool IsPlacing
    {
        get { return placing; }
    }

    public LaneTrackStreamer Streamer
    {
        get { return streamer; }
    }

    public void SelectWorld(TextAsset asset)
    {
        chosenIndex = -1;
        if (asset == null)
        {
            Debug.LogError("IndexedChoice: no world definition to select");
            return;
        }
        worldAsset = asset;
        SelectWorldText(asset.name, asset.text);
    }

    // The world definition given as its text (what the asset holds).
    public void SelectWorldText(string assetName, string text)
    {
        chosenIndex = -1;
        ClearSections(false);
        chosenIndex = LoadWorldDefinition(assetName, text);
        Debug.Log("IndexedChoice: world " + worldName + " starts at section " + chosenIndex);
    }

    public bool SelectByName(string sectionName)
    {
        for (int i = 0; i < sections.Count; ++i)
        {
            if (sections[i].name == sectionName)
            {
                Debug.Log("IndexedChoice: section " + sectionName + " is number " + i);
                chosenIndex = i;
                return true;
            }
        }
        Debug.LogError("IndexedChoice: no section named " + sectionName);
        chosenIndex = -1;
        return false;
    }

    public static string ChooseValue(int mode, string name)
    {
        return mode == 1 ? FixedSectionName : name;
    }

    // A definition that does not read logs one error and leaves the world
    // without sections (chosen index -1), so nothing is placed from it.
    int LoadWorldDefinition(string assetName, string text)
    {
        sections.Clear();
        WorldDefinition definition = null;
        try
        {
            definition = JsonConvert.DeserializeObject<WorldDefinition>(text ?? string.Empty);
            if (definition == null)
                Debug.LogError("IndexedChoice: world definition " + assetName + " is empty");
        }
        catch (JsonException e)
        {
            Debug.LogError("IndexedChoice: world definition " + assetName + " does not read: " + e.Message);
        }
        if (definition == null)
            return -1;
        worldName = definition.name;
        worldLabel = definition.label;
        worldValue = definition.value;
        sections = definition.sections ?? new List<SectionDefinition>();
        sections.RemoveAll(s => s == null);
        for (int i = 0; i < sections.Count; ++i)
        {
            sections[i].Prepare();
            sections[i].index = i;
        }
        fogColour = new Color((float)definition.fogRed, (float)definition.fogGreen, (float)definition.fogBlue, 1f);
        fogDensity = (float)definition.fogDensity;

        string name = ChooseValue(LaneServices.CurrentRaceMode(), preferredName);
        if (string.IsNullOrEmpty(name))
        {
            List<int> starts = definition.startIndices;
            if (starts != null && starts.Count > 0)
            {
                int entry = starts[Random.Range(0, starts.Count)];
                if (entry < sections.Count)
                    return entry;
            }
            return 0;
        }
        for (int i = 0; i < sections.Count; ++i)
            if (sections[i].name == name)
                return i;
        return defaultStartIndex;
    }

    public void OnSectionRequested(SectionRecord request, SectionNamePair names)
    {
        CoroutineScheduler.Instance.Enqueue(PlaceSectionRoutine(request, names), PlacementChannel);
        TrimSections();
    }

    public GameObject[] SplitSocket(GameObject section)
    {
        splitResult[0] = section;
        splitResult[1] = null;
        Transform socket = section.transform.Find(FramedInstantiator.SocketName);
        if (socket != null)
        {
            socket.parent = null;
            socket.gameObject.name = section.name;
            splitResult[1] = socket.gameObject;
        }
        return splitResult;
    }

    public void TrimSections()
    {
        GroupRegistry.Trim();
        while (!keepLiveSections && liveSections.Count > LiveSectionCapacity)
        {
            GameObject oldest = liveSections[0];
            liveSections.RemoveAt(0);
            if (pairedSockets.Count > 0)
                pairedSockets.RemoveAt(0);
            StartCoroutine(RemoveSectionRoutine(oldest));
        }
    }

    public void ClearSections(bool animate)
    {
        foreach (GameObject section in liveSections)
        {
            if (section == null)
                continue;
            if (animate)
                StartCoroutine(Disposer.RemoveObjectRoutine(section));
            else
                Destroy(section);
        }
        foreach (GameObject socket in pairedSockets)
            if (socket != null)
                Destroy(socket);
        liveSections.Clear();
        liveSections.TrimExcess();
        keepLiveSections = false;
        pairedSockets.Clear();
        GroupRegistry.Clear(animate);
        placementAnchor = transform;
        nameCounts.Clear();
        timesLaid.Clear();
        removalRecords.Clear();
    }

    public void ApplyEnvironment(SectionDefinition definition)
    {
        if (nameCounts.Count == 0)
        {
            ApplyFog(fogColour, fogDensity);
        }
        SectionNamePair names = definition.RequestNextPiece(sectionPlaced);
        CountName(names.first);
        CountName(names.second);
    }

    void CountName(string name)
    {
        if (name == null)
            return;
        string key = name.ToLowerInvariant();
        int count;
        nameCounts.TryGetValue(key, out count);
        nameCounts[key] = count + 1;
    }

    public int NameCount(string name)
    {
        int count;
        return nameCounts.TryGetValue(name.ToLowerInvariant(), out count) ? count : 0;
    }

    // The live sections and the registry's groups are aligned at their
    // newest ends.
    public GameObject FindSectionForGroup(GameObject groupObject)
    {
        List<SplineGroup> groups = GroupRegistry.Groups;
        for (int i = groups.Count - 1; i >= 0; --i)
        {
            if (groups[i] == null || groups[i].gameObject != groupObject)
                continue;
            int k = i + (liveSections.Count - groups.Count);
            return k >= 0 && k < liveSections.Count ? liveSections[k] : null;
        }
        return null;
    }

    public GameObject FindGroupForSection(GameObject section)
    {
        int k = liveSections.IndexOf(section);
        if (k < 0)
            return null;
        List<SplineGroup> groups = GroupRegistry.Groups;
        int i = k + (groups.Count - liveSections.Count);
        return i >= 0 && i < groups.Count && groups[i] != null ? groups[i].gameObject : null;
    }

    public static string FindChildContainingName(GameObject target)
    {
        if (target == null)
            return DefaultChildName;
        foreach (Transform child in target.transform)
            if (child.name.Contains(target.name))
                return child.name;
        return DefaultChildName;
    }

    public IEnumerator PlaceSectionRoutine(SectionRecord request, SectionNamePair names)
    {
        yield return StartCoroutine(BuildSectionRoutine(request, names, -1));
        TrimSections();
    }
}
