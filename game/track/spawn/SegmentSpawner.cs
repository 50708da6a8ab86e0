using System;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using OrvexEngine;

// Builds an endless track from prefab pieces, each at the socket of the one
// before, with names from a sequence table of groups. Old pieces are pooled
// (or, on a child spawner, torn down over frames).
public class SegmentSpawner : GameFlowBehaviour
{
    public const string SocketName = "Socket";
    public const string SideSocketName = "SideSocket";
    public const string SequentialText = "sequential";
    public const string ShuffleText = "shuffle";
    public const string RandomText = "random";
    public const string SinglePlayerSuffix = "_S";
    public const string MultiplayerSuffix = "_M";
    public const string ExitMarker = "finale";
    public const string EntryMarker = "gate";
    public const string ExitDecorationPath = "Decorations/SequenceExit";
    public const string EntryDecorationPath = "Decorations/SequenceEntry";

    public List<GameFlowBehaviour> children = new List<GameFlowBehaviour>();
    public List<GameObject> prefabs = new List<GameObject>();
    public Transform batchRoot;
    public TextAsset table;
    public System.Random random;
    public List<GameObject> spawned = new List<GameObject>();
    public List<GameObject> sockets = new List<GameObject>();
    public Transform parentAnchor;
    // Where the first piece goes when none is left to lay after: a road
    // laid anew from a spot along the track rather than the spawner's own.
    public Transform restartAnchor;
    public List<SequenceGroup> groups = new List<SequenceGroup>();
    public SequenceGroup currentGroup;
    public Dictionary<string, List<GameObject>> pool = new Dictionary<string, List<GameObject>>();
    public bool verbose;
    public bool loop = true;
    public bool isChild;
    public int prefillCount;
    public int keepCount;
    public int skipCount;
    public int seed;
    public int groupIndex;
    public bool pendingDecorationA;
    public bool pendingDecorationB;
    // Set while the end of a race stands on the road laid so far (its
    // podium past the line, shown once the other device's time is in):
    // pieces laid meanwhile leave the oldest in place.
    public bool keepLaidPieces;
    // Placements of every spawner since start-up; the race screens read it.
    public static int SpawnedSegmentCount;
    // Names already reported as missing, so a table line says so once.
    readonly HashSet<string> reportedMissing = new HashSet<string>();

    public override void Awake()
    {
        base.Awake();
        prefabs.Sort(new NameComparer());
        // Both devices of a nearby race lay the road of the seed they agreed.
        if (!isChild && MultiplayerState.Mode != MultiplayerMode.None && BluetoothRaceLink.RaceSeed >= 0)
            seed = BluetoothRaceLink.RaceSeed;
        if (seed == 0)
            seed = OrvexEngine.Random.Range(0, int.MaxValue);
        if (!isChild)
        {
            random = new System.Random(seed);
            foreach (GameFlowBehaviour child in children)
                if (child != null)
                    child.SetSeed(seed);
        }
        spawned = new List<GameObject>();
        groups = new List<SequenceGroup>();
        groupIndex = 0;
        if (table != null)
        {
            if (verbose)
                Debug.LogWarning("SegmentSpawner " + name + ": reading " + table.name);
            LoadTable(table.text);
        }
        else
        {
            Debug.LogError("SegmentSpawner " + name + ": no sequence table");
        }
    }

    // Replaces the groups with those of the table text; the first becomes current.
    public void LoadTable(string text)
    {
        groups = ParseTable(text);
        groupIndex = 0;
        currentGroup = groups.Count > 0 ? groups[0] : null;
    }

    public static List<SequenceGroup> ParseTable(string text)
    {
        var result = new List<SequenceGroup>();
        SequenceGroup filling = null;
        foreach (string line in (text ?? string.Empty).Split('\n'))
        {
            if (line.Trim().Length == 0)
                continue;
            string[] fields = line.Split(',');
            if (fields.Length < 4)
                throw new FormatException("sequence table line with fewer than four fields: " + line);
            int count = fields[3].Length == 0 ? 0 : int.Parse(fields[3], CultureInfo.CurrentCulture);
            if (fields[2].Length > 0)
            {
                filling = new SequenceGroup { Name = fields[0], Mode = ModeOf(fields[2]), Count = count };
                result.Add(filling);
            }
            if (filling == null)
                throw new FormatException("sequence table record before the first group: " + line);
            filling.AddItem(fields[1]);
        }
        if (result.Count == 0)
            throw new FormatException("sequence table without a group");
        return result;
    }

    static int ModeOf(string text)
    {
        switch (text)
        {
            case SequentialText: return SequenceGroup.Sequential;
            case ShuffleText: return SequenceGroup.ShuffledCycle;
            case RandomText: return SequenceGroup.RandomPick;
        }
        Debug.LogError("SegmentSpawner: unknown group mode '" + text + "', taking them in order");
        return SequenceGroup.Sequential;
    }

    public void Prefill()
    {
        if (isChild)
            return;
        for (int i = 0; i < prefillCount; ++i)
            StartCoroutine(SpawnRoutine());
    }

    public void RequestSpawn()
    {
        if (skipCount > 0)
        {
            --skipCount;
            return;
        }
        if (!isChild)
            StartCoroutine(SpawnRoutine());
    }

    public override void OnPieceSpawned(GameObject previousPiece, GameObject newPiece, Transform anchor)
    {
        if (verbose)
            Debug.Log("SegmentSpawner " + name + ": piece placed after " + (previousPiece != null ? previousPiece.name : "none"));
        parentAnchor = anchor;
        if (isChild)
            StartCoroutine(SpawnRoutine());
    }

    public override void SetSeed(int value)
    {
        if (!isChild)
        {
            foreach (GameFlowBehaviour child in children)
                if (child != null)
                    child.SetSeed(value);
        }
        seed = value;
        random = new System.Random(value);
    }

    public void AddPrefab(OrvexEngine.Object prefab)
    {
        Debug.Log("SegmentSpawner " + name + ": prefab " + (prefab != null ? prefab.name : "none") + " added");
        var piece = prefab as GameObject;
        if (piece == null)
            throw new ArgumentException("a segment prefab must be a game object");
        prefabs.Add(piece);
    }

    // In a multiplayer session single-player pieces give way to their
    // multiplayer variants.
    public static string AdjustName(string pieceName)
    {
        if (MultiplayerState.Mode != MultiplayerMode.None && pieceName != null &&
            pieceName.EndsWith(SinglePlayerSuffix, StringComparison.Ordinal))
            return pieceName.Substring(0, pieceName.Length - SinglePlayerSuffix.Length) + MultiplayerSuffix;
        return pieceName;
    }

    public bool HasPrefab(string pieceName)
    {
        return GetPrefab(pieceName) != null;
    }

    public GameObject GetPrefab(string pieceName)
    {
        string adjusted = AdjustName(pieceName);
        foreach (GameObject prefab in prefabs)
            if (prefab != null && prefab.name == adjusted)
                return prefab;
        return null;
    }

    public void RemovePrefab(string pieceName)
    {
        int index = prefabs.FindIndex(p => p != null && p.name == pieceName);
        if (index < 0 && prefabs.Count > 0)
            index = 0;
        if (index >= 0)
            prefabs.RemoveAt(index);
    }

    public GameObject TakePooled(string pieceName)
    {
        List<GameObject> instances;
        if (!pool.TryGetValue(pieceName, out instances) || instances.Count == 0)
            return null;
        GameObject piece = instances[0];
        instances.RemoveAt(0);
        return piece;
    }

    public void AddSpawned(GameObject piece)
    {
        spawned.Add(piece);
    }

    public void RemoveSpawned(GameObject piece)
    {
        spawned.Remove(piece);
    }

    public void RecycleOldest()
    {
        if (keepLaidPieces || spawned.Count == 0 || spawned.Count < keepCount)
            return;
        GameObject oldest = spawned[0];
        spawned.RemoveAt(0);
        if (isChild)
        {
            if (oldest != null)
                StartCoroutine(DestroyHierarchyRoutine(oldest));
            if (sockets.Count > 0)
            {
                GameObject socket = sockets[0];
                sockets.RemoveAt(0);
                if (socket != null)
                    Destroy(socket);
            }
            return;
        }
        if (oldest == null)
            return;
        List<GameObject> instances;
        if (!pool.TryGetValue(oldest.name, out instances))
        {
            instances = new List<GameObject>();
            pool[oldest.name] = instances;
        }
        instances.Add(oldest);
        oldest.SetActive(false);
    }

    public static Transform FindChildByName(Transform root, string childName)
    {
        if (root == null)
            return null;
        if (root.name == childName)
            return root;
        foreach (Transform t in root.GetComponentsInChildren<Transform>())
            if (t.name == childName)
                return t;
        return null;
    }

    // Children first, a frame apart, then the object itself.
    public IEnumerator DestroyHierarchyRoutine(GameObject target)
    {
        var children = new List<Transform>();
        foreach (Transform child in target.transform)
            children.Add(child);
        foreach (Transform child in children)
        {
            if (child == null)
                continue;
            yield return StartCoroutine(DestroyHierarchyRoutine(child.gameObject));
            yield return new WaitForEndOfFrame();
        }
        if (target != null)
            Destroy(target);
    }

    GameObject Newest
    {
        get { return spawned.Count > 0 ? spawned[spawned.Count - 1] : null; }
    }

    // One placement.
    public IEnumerator SpawnRoutine()
    {
        RecycleOldest();
        GameObject previous = Newest;
        Transform anchor;
        if (previous == null)
        {
            anchor = restartAnchor != null ? restartAnchor : transform;
        }
        else
        {
            anchor = FindChildByName(previous.transform, SocketName);
            if (verbose)
                Debug.Log("SegmentSpawner " + name + ": anchor " + (anchor != null ? anchor.name : "not found"));
            if (anchor == null && !isChild && verbose)
                Debug.LogError("SegmentSpawner " + name + ": no socket on " + previous.name);
        }
        if (isChild)
            anchor = parentAnchor;
        if (anchor == null)
        {
            Debug.LogError("SegmentSpawner " + name + ": nowhere to place the piece after " +
                           (previous != null ? previous.name : "nothing"));
            yield break;
        }
        if (currentGroup == null)
        {
            Debug.LogError("SegmentSpawner " + name + ": no sequence group to pick from");
            yield break;
        }
        bool ordering = currentGroup.Mode == SequenceGroup.ShuffledCycle && currentGroup.Cursor == 0;
        string pieceName = AdjustName(currentGroup.Next(random));
        // The order a visit's shuffle gave: what the seed made of the road.
        if (ordering && !isChild)
            Debug.Log("SegmentSpawner " + name + ": seed " + seed + " orders " + currentGroup.Name + " " +
                      string.Join(",", currentGroup.Items.ConvertAll(AdjustName).ToArray()));
        if (verbose)
            Debug.Log("SegmentSpawner " + name + ": " + pieceName + " from " + currentGroup.Name);
        GameObject piece = TakePooled(pieceName);
        if (piece == null && !isChild && !HasPrefab(pieceName))
        {
            // A table line naming a piece the bundle lacks: skip it, go on.
            if (reportedMissing.Add(pieceName))
                Debug.LogError("SegmentSpawner " + name + ": no prefab named " + pieceName + "; skipping it");
            AdvanceGroup();
            yield break;
        }
        if (piece == null && isChild)
        {
            while (!HasPrefab(pieceName))
                yield return new WaitForEndOfFrame();
        }
        if (piece == null)
        {
            piece = (GameObject)Instantiate(GetPrefab(pieceName), anchor.position, anchor.rotation);
            // A child spawner's pieces join its batching root instead.
            if (!isChild)
                PieceStaticBatch.Combine(piece);
        }
        else
        {
            piece.SetActive(true);
            piece.transform.position = anchor.position;
            piece.transform.rotation = anchor.rotation;
        }
        if (isChild)
            KeepSideSocket(piece);
        piece.name = SectionNames.StripCopySuffix(piece.name);
        spawned.Add(piece);
        parentAnchor = anchor;
        if (!isChild)
        {
            foreach (GameFlowBehaviour child in children)
                if (child != null)
                    child.OnPieceSpawned(previous, piece, anchor);
        }
        AdvanceGroup();
        PlaceDecorations(piece);
        ++SpawnedSegmentCount;
        yield return null;
    }

    void KeepSideSocket(GameObject piece)
    {
        Transform side = FindChildByName(piece.transform, SideSocketName);
        if (side != null)
        {
            side.parent = null;
            sockets.Add(side.gameObject);
        }
        else
        {
            sockets.Add(new GameObject(SideSocketName));
        }
        if (batchRoot != null)
        {
            piece.transform.parent = batchRoot;
            StaticBatchingUtility.Combine(batchRoot.gameObject);
        }
    }

    void AdvanceGroup()
    {
        if (!currentGroup.IsExhausted)
            return;
        if (!isChild && HasMarker(currentGroup.Name, ExitMarker))
            pendingDecorationA = true;
        currentGroup.Reset();
        ++groupIndex;
        if (groupIndex < groups.Count)
        {
            currentGroup = groups[groupIndex];
            if (verbose)
                Debug.LogWarning("SegmentSpawner " + name + ": group " + currentGroup.Name + " for " + currentGroup.Count);
            if (!isChild && HasMarker(currentGroup.Name, EntryMarker))
                pendingDecorationB = true;
        }
        else if (loop)
        {
            if (verbose)
                Debug.LogWarning("SegmentSpawner " + name + ": back to the first group");
            groupIndex = 0;
            currentGroup = groups[0];
        }
        else
        {
            if (verbose)
                Debug.LogWarning("SegmentSpawner " + name + ": the last group is done");
            enabled = false;
        }
    }

    static bool HasMarker(string groupOrPiece, string marker)
    {
        return groupOrPiece != null && groupOrPiece.ToLowerInvariant().Contains(marker);
    }

    void PlaceDecorations(GameObject piece)
    {
        bool session = MultiplayerState.Mode != MultiplayerMode.None;
        Transform t = piece.transform;
        if (pendingDecorationA)
        {
            if (!session)
            {
                GameObject made = PlaceDecoration(ExitDecorationPath, t.position + t.up * 4f, t.rotation);
                if (made != null)
                    made.name = SectionNames.StripCopySuffix(made.name);
            }
            pendingDecorationA = false;
        }
        if (pendingDecorationB && HasMarker(piece.name, EntryMarker))
        {
            if (!session)
                PlaceDecoration(EntryDecorationPath, t.position + t.up + t.forward * 50f, t.rotation);
            pendingDecorationB = false;
        }
    }

    static GameObject PlaceDecoration(string path, Vector3 position, Quaternion rotation)
    {
        var decoration = Resources.Load(path) as GameObject;
        if (decoration == null)
            return null;
        return (GameObject)Instantiate(decoration, position, rotation);
    }
}
