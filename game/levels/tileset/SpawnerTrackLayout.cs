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
// pieces behind every racer stay. The switch frame lays only what the
// racers ride on and the piece ahead of the leader; the rest, and the going
// of the old pieces further ahead, follow one placement a frame, so that
// no frame carries the whole road.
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

    // Old pieces ahead of the leader: they stay in sight, off the track,
    // until the new road reaches them, so the road ahead never shows a gap.
    struct Leaving
    {
        public GameObject Piece;
        public bool Release;
    }
    readonly List<Leaving> leaving = new List<Leaving>();
    // Released pieces out of sight, waiting for their destruction.
    readonly List<GameObject> hidden = new List<GameObject>();
    // Counts the rebuilds; a road still being laid stops when another
    // clearing or rebuild comes.
    int rebuildNumber;

    // The rebuild is still laying the road ahead, a placement a frame.
    public bool Laying { get; private set; }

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
    // riding on them wait for the rebuild's road. The pieces past the
    // leader leave as the new road reaches them (the next frame when no
    // rebuild comes).
    public void ClearPieces(bool release)
    {
        FinishLaying();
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
        float lead = FurthestZ(true);
        foreach (GameObject piece in going)
        {
            spawner.RemoveSpawned(piece);
            LeaveTrackPath(piece);
            // With no racer no camera looks ahead: everything goes now.
            if (lead > float.MinValue && piece.transform.position.z > lead)
                leaving.Add(new Leaving { Piece = piece, Release = release });
            else
                PutAway(piece, release);
        }
        if (leaving.Count > 0)
            StartCoroutine(DropUnreachedRoutine(rebuildNumber));
    }

    // A released piece is hidden at once and destroyed later, a piece a
    // frame, so the switch frame does not carry the teardown too.
    void PutAway(GameObject piece, bool release)
    {
        piece.SetActive(false);
        if (!release)
            return;
        hidden.Add(piece);
        if (hidden.Count == 1)
            StartCoroutine(DestroyHiddenRoutine());
    }

    IEnumerator DestroyHiddenRoutine()
    {
        while (hidden.Count > 0)
        {
            yield return null;
            if (hidden[0] != null)
                Destroy(hidden[0]);
            hidden.RemoveAt(0);
        }
    }

    // Every old piece that starts short of the new road's end goes.
    void DropLeavingBefore(float end)
    {
        int kept = 0;
        for (int i = 0; i < leaving.Count; ++i)
        {
            if (leaving[i].Piece == null)
                continue;
            if (leaving[i].Piece.transform.position.z < end)
                PutAway(leaving[i].Piece, leaving[i].Release);
            else
                leaving[kept++] = leaving[i];
        }
        leaving.RemoveRange(kept, leaving.Count - kept);
    }

    IEnumerator DropUnreachedRoutine(int number)
    {
        yield return null;
        if (number == rebuildNumber)
            DropLeavingBefore(float.MaxValue);
    }

    // A road still being laid is cut short: the followers waiting for it
    // take what is there and the old pieces still in sight go.
    void FinishLaying()
    {
        ++rebuildNumber;
        Laying = false;
        SeatStrandedFollowers(float.MaxValue);
        DropLeavingBefore(float.MaxValue);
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
    // went ride on on it. The routine ends with the road under the racers
    // and just ahead of the leader laid; the rest follows a frame a piece.
    public IEnumerator RebuildRoutine()
    {
        int number = ++rebuildNumber;
        Laying = false;
        if (spawner == null)
        {
            Debug.LogError("SpawnerTrackLayout: no segment spawner to rebuild the track with");
            DropLeavingBefore(float.MaxValue);
            yield break;
        }
        if (string.IsNullOrEmpty(LayoutText))
        {
            Debug.LogError("SpawnerTrackLayout: no layout to rebuild the track from");
            DropLeavingBefore(float.MaxValue);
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
            DropLeavingBefore(float.MaxValue);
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
        pieces.Clear();
        pieces.Add(before);
        rebuilt = true;
        var road = new RoadAhead { Lead = FurthestZ(true), Reached = FurthestZ(false) };
        while (!road.ReadyForTheSwitchFrame && road.Placements < MaxRebuildPlacements)
            LayOne(road);
        spawner.restartAnchor = null;
        if (road.Ahead < aheadCount && road.Placements < MaxRebuildPlacements)
        {
            Laying = true;
            StartCoroutine(LayOnRoutine(road, number));
        }
        else
            FinishLaying();
        yield return null;
    }

    // How far a rebuild has got past the leader it started with.
    class RoadAhead
    {
        // Where the leader heads for, and where it is.
        public float Lead;
        public float Reached;
        public float End = float.MinValue;
        // New pieces starting past Lead, and past Reached.
        public int Ahead;
        public int PastLeader;
        public int Placements;

        // The leader's next node has its road and a piece lies ahead of
        // the leader for the camera.
        public bool ReadyForTheSwitchFrame
        {
            get { return End > Lead && PastLeader > 0; }
        }
    }

    IEnumerator LayOnRoutine(RoadAhead road, int number)
    {
        while (road.Ahead < aheadCount && road.Placements < MaxRebuildPlacements)
        {
            yield return null;
            if (number != rebuildNumber)
                yield break;
            LayOne(road);
        }
        FinishLaying();
    }

    // One placement: the new piece joins the track, the old pieces it
    // reaches go and the followers over it take their lanes on it.
    void LayOne(RoadAhead road)
    {
        int count = spawner.spawned.Count;
        spawner.RequestSpawn();
        ++road.Placements;
        GameObject laid = spawner.spawned.Count > count ? spawner.spawned[spawner.spawned.Count - 1] : null;
        if (laid == null)
            return;
        if (laid.transform.position.z > road.Lead)
            ++road.Ahead;
        if (laid.transform.position.z > road.Reached)
            ++road.PastLeader;
        if (!pieces.Contains(laid))
            pieces.Add(laid);
        JoinTrackPath();
        float end = RoadEnd(laid);
        road.End = Mathf.Max(road.End, end);
        DropLeavingBefore(end);
        SeatStrandedFollowers(end);
    }

    // Where the piece's socket, the next piece's start, lies.
    static float RoadEnd(GameObject piece)
    {
        Transform socket = SegmentSpawner.FindChildByName(piece.transform, SegmentSpawner.SocketName);
        return (socket != null ? socket : piece.transform).position.z;
    }

    // Each follower whose road went and that lies short of the new road's
    // end takes its lane on the new piece it lies over (the first new one
    // when it lies behind them all).
    void SeatStrandedFollowers(float end)
    {
        int kept = 0;
        for (int i = 0; i < stranded.Count; ++i)
        {
            SplineFollower follower = stranded[i].Follower;
            if (follower == null || follower.IsDestroyed)
                continue;
            if (follower.transform.position.z >= end)
            {
                stranded[kept++] = stranded[i];
                continue;
            }
            SplineGroup group = NewGroupAt(follower.transform.position.z);
            if (group != null)
                follower.MoveOntoGroup(group, stranded[i].Lane);
        }
        stranded.RemoveRange(kept, stranded.Count - kept);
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
        // A rebuild still laying lays the road ahead itself.
        if (spawner == null || layAheadDistance <= 0f || spawner.spawned.Count == 0 || Laying)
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
