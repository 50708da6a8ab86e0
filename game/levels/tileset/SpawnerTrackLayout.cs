using System.Collections;
using System.Collections.Generic;
using OrvexEngine;
using Object = OrvexEngine.Object;

// The track layout manager over the level's segment spawner: a tile set's
// layout is a sequence table, its pieces the game objects of its assets.
// A switch in the middle of a race lays the whole road the racers see
// anew: the pieces from the one the last racer rides on go, the new set's
// are laid in their place, on past the leader, and every follower on the
// old road rides on, where it is, on the same lane of the new one. Only the
// pieces behind every racer stay.
public class SpawnerTrackLayout : MonoBehaviour, ITrackLayoutManager
{
    public SegmentSpawner spawner;
    public TrackPath trackPath;
    // New pieces laid wholly ahead of the leader by a rebuild.
    public int aheadCount = 2;
    // A rebuild stops after this many placements, laid or not (a table
    // naming only pieces the set lacks lays nothing).
    public const int MaxRebuildPlacements = 64;
    // The road is laid on while its last piece lies within this of the
    // leader (0: the spawner lays only what it is asked to).
    public float layAheadDistance;

    string selection;

    // The sequence table the next rebuild lays.
    public string LayoutText { get; set; }
    // The track since the last rebuild: the piece before the new road
    // (none when none was left), then the new set's pieces, the first of
    // them the start piece.
    readonly List<GameObject> pieces = new List<GameObject>();
    bool rebuilt;

    // The followers whose road went, with the lane each was on: the
    // rebuild puts them on the new road.
    struct Stranded
    {
        public SplineFollower Follower;
        public int Lane;
    }
    readonly List<Stranded> stranded = new List<Stranded>();
    GameObject restartMarker;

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
        if (restartMarker != null)
            Destroy(restartMarker);
    }

    public void OnLayoutLoaded(TextAsset layout)
    {
        LayoutText = layout != null ? layout.text : null;
    }

    // The piece the last racer rides on and every piece after it go;
    // release destroys them, otherwise they are put away. The followers
    // riding on them wait for the rebuild's road.
    public void ClearPieces(bool release)
    {
        stranded.Clear();
        if (spawner == null)
            return;
        int from = FirstPieceUnderRacers();
        var going = new List<GameObject>();
        for (int i = from; i < spawner.spawned.Count; ++i)
            if (spawner.spawned[i] != null)
                going.Add(spawner.spawned[i]);
        if (going.Count == 0)
            return;
        KeepStrandedFollowers(going);
        if (from == 0)
            MarkRestart(going[0].transform);
        foreach (GameObject piece in going)
        {
            spawner.RemoveSpawned(piece);
            LeaveTrackPath(piece);
            if (release)
                Destroy(piece);
            else
                piece.SetActive(false);
        }
    }

    // The last piece that starts at or behind the last racer (the first
    // piece when none does); every piece goes when no racer is there.
    int FirstPieceUnderRacers()
    {
        float trail = TrailingZ();
        if (trail == float.MaxValue)
            return 0;
        int found = 0;
        for (int i = 0; i < spawner.spawned.Count; ++i)
        {
            GameObject piece = spawner.spawned[i];
            if (piece != null && piece.transform.position.z <= trail)
                found = i;
        }
        return found;
    }

    void KeepStrandedFollowers(List<GameObject> going)
    {
        var groups = new HashSet<SplineGroup>();
        foreach (GameObject piece in going)
            foreach (SplineGroup group in piece.GetComponentsInChildren<SplineGroup>())
                groups.Add(group);
        var followers = new List<SplineFollower>();
        foreach (Object found in Object.FindObjectsOfType(typeof(SplineFollower)))
            followers.Add(found as SplineFollower);
        // A racer put away for the moment (knocked out, its continue offered)
        // rides on later on the same road.
        foreach (GameObject racer in Racers())
            if (racer != null)
                followers.AddRange(racer.GetComponentsInChildren<SplineFollower>(true));
        foreach (SplineFollower follower in followers)
        {
            Spline lane = follower != null && !SplineNode.IsGone(follower.node) ? follower.node.spline : null;
            if (!Spline.IsGone(lane) && groups.Contains(lane.group) && !stranded.Exists(s => s.Follower == follower))
                stranded.Add(new Stranded { Follower = follower, Lane = lane.id });
        }
    }

    static IEnumerable<GameObject> Racers()
    {
        if (SingletonBehaviour<RaceSession>.Exists)
            foreach (GameObject racer in SingletonBehaviour<RaceSession>.Instance.racers)
                yield return racer;
        yield return RaceSession.PlayerObject;
    }

    // The new road starts where the first piece that went did.
    void MarkRestart(Transform at)
    {
        if (restartMarker == null)
            restartMarker = new GameObject("RoadRestart");
        restartMarker.transform.position = at.position;
        restartMarker.transform.rotation = at.rotation;
        spawner.restartAnchor = restartMarker.transform;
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

    // The spawner takes the new set's pieces and table and lays them after
    // the last piece kept, on past the leader; the followers whose road
    // went ride on on it.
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
        GameObject before = spawner.spawned.Count > 0 ? spawner.spawned[spawner.spawned.Count - 1] : null;
        LayPastLeader();
        spawner.restartAnchor = null;
        pieces.Clear();
        pieces.Add(before);
        int first = before != null ? spawner.spawned.IndexOf(before) + 1 : 0;
        for (int i = first; i < spawner.spawned.Count; ++i)
            pieces.Add(spawner.spawned[i]);
        rebuilt = true;
        JoinTrackPath();
        SeatStrandedFollowers();
        yield return null;
    }

    // Pieces until aheadCount of the new ones start past the leader.
    void LayPastLeader()
    {
        float lead = FurthestZ(true);
        int laidAhead = 0;
        for (int placements = 0; laidAhead < aheadCount && placements < MaxRebuildPlacements; ++placements)
        {
            int count = spawner.spawned.Count;
            spawner.RequestSpawn();
            GameObject laid = spawner.spawned.Count > count ? spawner.spawned[spawner.spawned.Count - 1] : null;
            if (laid != null && laid.transform.position.z > lead)
                ++laidAhead;
        }
    }

    // Each follower whose road went takes its lane on the new piece it
    // lies over (the first new one when it lies behind them all).
    void SeatStrandedFollowers()
    {
        foreach (Stranded entry in stranded)
        {
            SplineFollower follower = entry.Follower;
            if (follower == null || follower.IsDestroyed)
                continue;
            SplineGroup group = NewGroupAt(follower.transform.position.z);
            if (group != null)
                follower.MoveOntoGroup(group, entry.Lane);
        }
        stranded.Clear();
    }

    SplineGroup NewGroupAt(float z)
    {
        SplineGroup found = null;
        for (int i = 1; i < pieces.Count; ++i)
        {
            GameObject piece = pieces[i];
            if (piece == null)
                continue;
            if (found != null && piece.transform.position.z > z)
                break;
            SplineGroup group = piece.GetComponentInChildren<SplineGroup>();
            if (group != null)
                found = group;
        }
        return found;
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

    // The nearest to the start any racer rides; MaxValue with no racer.
    static float TrailingZ()
    {
        float trail = float.MaxValue;
        if (SingletonBehaviour<RaceSession>.Exists)
            foreach (GameObject racer in SingletonBehaviour<RaceSession>.Instance.racers)
                if (racer != null)
                    trail = Mathf.Min(trail, racer.transform.position.z);
        GameObject player = RaceSession.PlayerObject;
        if (player != null)
            trail = Mathf.Min(trail, player.transform.position.z);
        return trail;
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
