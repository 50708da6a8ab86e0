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
    public const string LanePrefix = "Lane";

    string selection;

    // The sequence table the next rebuild lays.
    public string LayoutText { get; set; }
    // The track since the last rebuild: the player's piece is the second
    // entry (the start piece), the one behind it the first.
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
        float lead = LeadingRacerZ();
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
        int before = PlayerPieceIndex();
        for (int i = 0; i < aheadCount; ++i)
            spawner.RequestSpawn();
        pieces.Clear();
        for (int i = System.Math.Max(0, before - 1); i < spawner.spawned.Count; ++i)
            pieces.Add(spawner.spawned[i]);
        if (before == 0)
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

    // The race goes on where the player rides: on the piece under the
    // player that is the player itself; on a piece ahead, the first node
    // of the lane nearest the player.
    public Transform FindStartMarker(GameObject piece)
    {
        if (piece == null)
            return null;
        GameObject player = RaceSession.PlayerObject;
        if (player != null && PieceUnder(player.transform.position.z) == piece)
            return player.transform;
        Transform nearest = null;
        float best = float.MaxValue;
        foreach (Transform child in piece.transform)
        {
            if (!child.name.StartsWith(LanePrefix, System.StringComparison.Ordinal) || child.childCount == 0)
                continue;
            Transform first = child.GetChild(0);
            float off = player != null ? Mathf.Abs(first.position.x - player.transform.position.x) : 0f;
            if (nearest == null || off < best)
            {
                nearest = first;
                best = off;
            }
        }
        return nearest;
    }

    GameObject PieceUnder(float z)
    {
        GameObject under = null;
        foreach (GameObject piece in spawner.spawned)
            if (piece != null && piece.transform.position.z <= z && (under == null || piece.transform.position.z > under.transform.position.z))
                under = piece;
        return under;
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

    int PlayerPieceIndex()
    {
        GameObject player = RaceSession.PlayerObject;
        float z = player != null ? player.transform.position.z : LeadingRacerZ();
        int index = 0;
        for (int i = 0; i < spawner.spawned.Count; ++i)
            if (spawner.spawned[i] != null && spawner.spawned[i].transform.position.z <= z)
                index = i;
        return index;
    }

    // The furthest point a racer has reached or heads for: a follower
    // steers for a node of the next piece before it gets there.
    float LeadingRacerZ()
    {
        float lead = float.MinValue;
        var racers = new List<GameObject>();
        if (SingletonBehaviour<RaceSession>.Exists)
            racers.AddRange(SingletonBehaviour<RaceSession>.Instance.racers);
        racers.Add(RaceSession.PlayerObject);
        foreach (GameObject racer in racers)
        {
            if (racer == null)
                continue;
            lead = Mathf.Max(lead, racer.transform.position.z);
            var follower = racer.GetComponent<SplineFollower>();
            if (follower != null && follower.node != null)
                lead = Mathf.Max(lead, follower.node.transform.position.z);
        }
        return lead;
    }

    void JoinTrackPath()
    {
        if (trackPath == null)
            return;
        foreach (GameObject piece in spawner.spawned)
        {
            var group = piece != null ? piece.GetComponent<SplineGroup>() : null;
            if (group != null && !trackPath.segments.Contains(group))
                trackPath.segments.Add(group);
        }
    }

    void LeaveTrackPath(GameObject piece)
    {
        var group = piece.GetComponent<SplineGroup>();
        if (trackPath != null && group != null)
            trackPath.segments.Remove(group);
    }
}
