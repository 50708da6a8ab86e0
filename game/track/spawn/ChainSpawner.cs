using System;
using System.Collections.Generic;
using OrvexEngine;

// Chains track pieces, each at the socket of the piece before, choosing
// names at random from a list with a limit on repeats in a row. With a
// distance ahead set it keeps its end that far ahead of the player's racer
// by itself: filled once its list is read and the player is that near,
// then a piece at a time, up to its reach when it has one.
public class ChainSpawner : MonoBehaviour
{
    // The racer the chain keeps ahead of; a test hands in its own.
    public static Func<Transform> PlayerTransform = () =>
        RaceSession.PlayerObject != null ? RaceSession.PlayerObject.transform : null;

    public const string SocketName = "Socket";
    const int PickAttempts = 49;

    public List<GameObject> prefabs = new List<GameObject>();
    public GameObject firstPrefab;
    public Transform parent;
    public List<GameObject> spawned = new List<GameObject>();
    public string lastName;
    public TextAsset list;
    public List<PieceRecord> records = new List<PieceRecord>();
    public int initialCount;
    public int keepCount;
    public int maxRepeat;
    public new bool active;
    public int repeatCount;
    // How far ahead of the player the chain's end is kept; 0 leaves the
    // placing to whoever calls Prefill, EnsureAhead or Spawn.
    public float aheadDistance;
    // How far along its forward axis the chain's end may go on its own, so
    // a chain stays on the piece that holds it; 0: no end.
    public float aheadReach;
    // Set after a placement failed, so a spawner that cannot go on says so
    // once and keeps the track it has.
    bool stalled;

    public void Start()
    {
        spawned = new List<GameObject>();
        records = new List<PieceRecord>();
        ParseList();
    }

    // One piece a frame at most, so a chain far behind catches up over frames.
    public void Update()
    {
        if (!active || stalled || aheadDistance <= 0f || records.Count == 0)
            return;
        Transform player = PlayerTransform != null ? PlayerTransform() : null;
        if (player == null)
            return;
        // A player already past its reach has nothing ahead to keep (a
        // section's template, copied away from the road, lays nothing).
        float reached = transform.InverseTransformPoint(player.position).z;
        if (aheadReach > 0f && reached >= aheadReach)
            return;
        // Empty, its end is where it stands: it fills once the player is
        // that near.
        float along = 0f;
        if (spawned.Count > 0)
        {
            GameObject newest = Newest;
            Transform end = newest != null ? newest.transform.Find(SocketName) : null;
            if (end == null)
                return;
            along = transform.InverseTransformPoint(end.position).z;
        }
        if ((aheadReach > 0f && along >= aheadReach) || along - reached >= aheadDistance)
            return;
        if (spawned.Count == 0)
            Prefill();
        else
            Spawn();
    }

    public void ParseList()
    {
        if (list == null)
            return;
        Debug.Log("ChainSpawner " + name + ": reading " + list.name);
        ParseListText(list.text);
    }

    // One record per non-blank line: the text before the first colon.
    public void ParseListText(string text)
    {
        records.Clear();
        foreach (string line in (text ?? string.Empty).Split('\n'))
        {
            if (line.Trim().Length == 0)
                continue;
            records.Add(new PieceRecord(line.Split(':')[0]));
        }
    }

    public void Prefill()
    {
        for (int i = 0; i < initialCount; ++i)
            Spawn();
    }

    public void EnsureAhead()
    {
        if (spawned.Count < initialCount)
            Spawn();
    }

    public void TrimOldest()
    {
        if (keepCount <= 0 || spawned.Count < keepCount)
            return;
        GameObject oldest = spawned[0];
        spawned.RemoveAt(0);
        if (oldest != null)
            Destroy(oldest);
    }

    public void AddSpawned(GameObject piece)
    {
        spawned.Add(piece);
    }

    public void RemoveSpawned(GameObject piece)
    {
        spawned.Remove(piece);
    }

    public void Enable()
    {
        active = true;
    }

    GameObject Newest
    {
        get { return spawned.Count > 0 ? spawned[spawned.Count - 1] : null; }
    }

    public Transform FindSocket()
    {
        Transform found = null;
        foreach (Transform t in GetComponentsInChildren<Transform>())
            if (t.name == SocketName)
                found = t;
        GameObject newest = Newest;
        Debug.Log("ChainSpawner " + name + ": socket after " + (newest != null ? newest.name : "nothing") + ": " +
                  (found != null ? found.name : "none"));
        return found;
    }

    public void Spawn()
    {
        if (!active)
            return;
        Debug.Log("ChainSpawner " + name + ": placing a piece");
        TrimOldest();
        Transform anchor;
        GameObject prefab;
        if (spawned.Count == 0)
        {
            anchor = transform;
            prefab = firstPrefab;
            lastName = prefab != null ? prefab.name : null;
            repeatCount = 1;
        }
        else
        {
            anchor = FindSocket();
            PieceRecord record = PickRecord();
            if (record == null)
            {
                Stall("no name allowed after " + PickAttempts + " attempts (last " + lastName + ")");
                return;
            }
            prefab = prefabs.FindLast(p => p != null && string.Equals(p.name, record.Name, StringComparison.Ordinal));
        }
        if (prefab == null)
        {
            Stall("no prefab named " + lastName);
            return;
        }
        if (anchor == null)
        {
            GameObject newest = Newest;
            Stall("no socket on " + (newest != null ? newest.name : "nothing"));
            return;
        }
        var piece = (GameObject)Instantiate(prefab, anchor.position, anchor.rotation);
        if (parent != null)
            piece.transform.parent = parent;
        spawned.Add(piece);
        stalled = false;
    }

    PieceRecord PickRecord()
    {
        if (records.Count == 0)
            return null;
        for (int attempt = 0; attempt < PickAttempts; ++attempt)
        {
            int index = EngineRandom(records.Count);
            Debug.Log("ChainSpawner " + name + ": drew " + index + " of " + records.Count);
            PieceRecord record = records[index];
            if (maxRepeat == 0)
                return record;
            if (!string.Equals(record.Name, lastName, StringComparison.Ordinal))
            {
                repeatCount = 1;
                lastName = record.Name;
                return record;
            }
            if (repeatCount < maxRepeat)
            {
                ++repeatCount;
                return record;
            }
        }
        return null;
    }

    static int EngineRandom(int count)
    {
        return OrvexEngine.Random.Range(0, count);
    }

    void Stall(string why)
    {
        if (stalled)
            return;
        stalled = true;
        Debug.LogError("ChainSpawner " + name + ": " + why + "; keeping the track placed so far");
    }
}
