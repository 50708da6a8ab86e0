using System.Collections;
using System.Collections.Generic;
using OrvexEngine;
using Object = OrvexEngine.Object;

// The track layout manager over the level's segment spawner: a tile set's
// layout is a sequence table, its pieces the game objects of its assets.
// The pieces a racer has reached stay, so a switch in the middle of a race
// keeps the road under the racers; those ahead of the leader go and the
// new set's pieces are laid after the leader's piece.
public class SpawnerTrackLayout : MonoBehaviour, ITrackLayoutManager
{
    public SegmentSpawner spawner;
    public TrackPath trackPath;
    // New pieces laid ahead of the leader's piece by a rebuild.
    public int aheadCount = 2;
    // The road is laid on while its last piece lies within this of the
    // leader (0: the spawner lays only what it is asked to).
    public float layAheadDistance;

    string selection;

    // The sequence table the next rebuild lays.
    public string LayoutText { get; set; }
    // The track since the last rebuild: the leader's piece, then the new
    // set's pieces, the first of them the start piece.
    readonly List<GameObject> pieces = new List<GameObject>();
    bool rebuilt;

    public void Awake()
    {
        if (spawner == null)
            spawner = GetComponent<SegmentSpawner>();
        if (TilesetServices.Layout == null)
            TilesetServices.Layout = this;
    }

    public void OnDestroy()
    {
        if (ReferenceEquals(TilesetServices.Layout, this))
            TilesetServices.Layout = null;
    }

    public void OnLayoutLoaded(TextAsset layout)
    {
        LayoutText = layout != null ? layout.text : null;
    }

    // The pieces ahead of every racer go; release destroys them.
    public void ClearPieces(bool release)
    {
        if (spawner == null)
            return;
        float lead = FurthestZ(true);
        var ahead = new List<GameObject>();
        foreach (GameObject piece in spawner.spawned)
            if (piece != null && piece.transform.position.z > lead)
                ahead.Add(piece);
        foreach (GameObject piece in ahead)
        {
            spawner.RemoveSpawned(piece);
            LeaveTrackPath(piece);
            if (release)
                Destroy(piece);
            else
                piece.SetActive(false);
        }
    }

    public void SelectByName(string name)
    {
        selection = name;
    }

    public void ClearSplineCache()
    {
        if (trackPath != null)
            trackPath.segments.RemoveAll(SplineGroup.IsGone);
    }

    // The spawner takes the new set's pieces and table and lays the pieces
    // ahead of the leader's.
    public IEnumerator RebuildRoutine()
    {
        if (spawner == null)
        {
            Debug.LogError("SpawnerTrackLayout: no segment spawner to rebuild the track with");
            yield break;
        }
        if (string.IsNullOrEmpty(LayoutText))
        {
            Debug.LogError("SpawnerTrackLayout: no layout to rebuild the track from");
            yield break;
        }
        List<GameObject> prefabs = HeldPieces();
        spawner.prefabs.Clear();
        foreach (GameObject prefab in prefabs)
            spawner.AddPrefab(prefab);
        try
        {
            spawner.LoadTable(LayoutText);
        }
        catch (System.FormatException error)
        {
            Debug.LogError("SpawnerTrackLayout: the layout is no sequence table: " + error.Message);
            yield break;
        }
        if (!string.IsNullOrEmpty(selection))
        {
            SequenceGroup chosen = spawner.groups.Find(g => g.Name == selection);
            if (chosen != null)
                spawner.currentGroup = chosen;
        }
        spawner.enabled = true;
        int kept = spawner.spawned.Count;
        for (int i = 0; i < aheadCount; ++i)
            spawner.RequestSpawn();
        pieces.Clear();
        for (int i = System.Math.Max(0, kept - 1); i < spawner.spawned.Count; ++i)
            pieces.Add(spawner.spawned[i]);
        if (kept == 0)
            pieces.Insert(0, null);
        rebuilt = true;
        JoinTrackPath();
        yield return null;
    }

    public GameObject GetPiece(int number)
    {
        List<GameObject> track = rebuilt ? pieces : (spawner != null ? spawner.spawned : null);
        if (track == null || number < 0 || number >= track.Count)
            return null;
        return track[number];
    }

    // The race goes on where the player rides, once the player is on the
    // piece: its marker is the player itself; none before that, so a later
    // set-up waits for the player to reach the start piece (the first
    // set-up's piece is the one the player stands on at the grid). Before
    // the first set-up has made the player's racer, the first piece itself
    // is where the race starts.
    public Transform FindStartMarker(GameObject piece)
    {
        GameObject player = RaceSession.PlayerObject;
        if (piece == null)
            return null;
        if (player == null)
            return rebuilt ? null : piece.transform;
        return player.transform.position.z >= piece.transform.position.z ? player.transform : null;
    }

    List<GameObject> HeldPieces()
    {
        var found = new List<GameObject>();
        if (!SingletonBehaviour<TilesetTransitionManager>.Exists)
            return found;
        foreach (TilesetTransitionManager.HoldLoadedObject<Object[]> held in SingletonBehaviour<TilesetTransitionManager>.Instance.heldArrays)
        {
            if (held.Object == null)
                continue;
            foreach (Object loaded in held.Object)
            {
                var piece = loaded as GameObject;
                if (piece != null && piece.GetComponent<SplineGroup>() != null)
                    found.Add(piece);
            }
        }
        return found;
    }

    // Two pieces or so ahead of the leader, as the racers ride on.
    public void FixedUpdate()
    {
        if (spawner == null || layAheadDistance <= 0f || spawner.spawned.Count == 0)
            return;
        GameObject last = spawner.spawned[spawner.spawned.Count - 1];
        if (last == null)
            return;
        float lead = FurthestZ(false);
        if (lead > float.MinValue && last.transform.position.z < lead + layAheadDistance)
        {
            spawner.RequestSpawn();
            JoinTrackPath();
        }
    }

    // The furthest a racer has reached (a racer knocked out of the race is
    // gone) or, headedFor, heads for: a follower steers for a node of the
    // next piece before it gets there.
    static float FurthestZ(bool headedFor)
    {
        float lead = float.MinValue;
        if (SingletonBehaviour<RaceSession>.Exists)
            foreach (GameObject racer in SingletonBehaviour<RaceSession>.Instance.racers)
                lead = Mathf.Max(lead, ReachedZ(racer, headedFor));
        return Mathf.Max(lead, ReachedZ(RaceSession.PlayerObject, headedFor));
    }

    static float ReachedZ(GameObject racer, bool headedFor)
    {
        if (racer == null)
            return float.MinValue;
        float z = racer.transform.position.z;
        var follower = headedFor ? racer.GetComponent<SplineFollower>() : null;
        if (follower != null && follower.node != null)
            z = Mathf.Max(z, follower.node.transform.position.z);
        return z;
    }

    void JoinTrackPath()
    {
        if (trackPath != null)
            trackPath.JoinPieces(spawner.spawned);
    }

    void LeaveTrackPath(GameObject piece)
    {
        var group = piece.GetComponent<SplineGroup>();
        if (trackPath != null && group != null)
            trackPath.segments.Remove(group);
    }
}
