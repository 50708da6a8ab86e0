using System.Collections;
using OrvexEngine;

// The track layout over the world-section manager's road: its pieces are the
// live sections, oldest first. The manager lays and trims them itself as the
// level progress asks, so a tile set's layout has nothing to rebuild here
// and the sections under the racers stay. The race goes on where the player
// rides: a piece's start marker is the player once it stands on or past the
// piece's start (at the grid, on the first section). The race's track path
// takes each section's lane group as the manager lays it.
public class SectionTrackLayout : MonoBehaviour, ITrackLayoutManager
{
    public TrackPath trackPath;
    // The registry's newest group when the path last took its groups.
    SplineGroup joinedUpTo;

    public void Awake()
    {
        if (trackPath == null)
            trackPath = GetComponent<TrackPath>();
        if (TilesetServices.Layout == null)
            TilesetServices.Layout = this;
    }

    // The registry only grows at its end: the path takes its groups again
    // once a new one is there.
    public void FixedUpdate()
    {
        SectionGroupRegistry registry = IndexedChoice.GroupRegistry;
        if (trackPath == null || registry == null || registry.LastGroup == joinedUpTo)
            return;
        joinedUpTo = registry.LastGroup;
        foreach (SplineGroup group in registry.Groups)
            trackPath.Join(group);
    }

    public void OnDestroy()
    {
        if (ReferenceEquals(TilesetServices.Layout, this))
            TilesetServices.Layout = null;
    }

    public void OnLayoutLoaded(TextAsset layout)
    {
        if (layout != null)
            Debug.LogError("SectionTrackLayout: the world-section manager lays this road; the layout " + layout.name +
                           " is not laid");
    }

    public void ClearPieces(bool release)
    {
    }

    public void SelectByName(string name)
    {
        if (IndexedChoice.Exists)
            IndexedChoice.Instance.SelectByName(name);
    }

    public IEnumerator RebuildRoutine()
    {
        yield break;
    }

    public void ClearSplineCache()
    {
    }

    public GameObject GetPiece(int number)
    {
        return IndexedChoice.Exists ? IndexedChoice.Instance.LiveSection(number) : null;
    }

    public Transform FindStartMarker(GameObject piece)
    {
        GameObject player = RaceSession.PlayerObject;
        if (piece == null || player == null)
            return null;
        return player.transform.position.z >= piece.transform.position.z ? player.transform : null;
    }
}
