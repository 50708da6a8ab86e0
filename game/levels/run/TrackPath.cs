using System.Collections.Generic;
using OrvexEngine;

// The race's track in order, one segment per section's lane group, so that
// a racer's progress reads as a fraction of the whole track.
public sealed class TrackPath : MonoBehaviour
{
    public readonly List<SplineGroup> segments = new List<SplineGroup>();

    public int SegmentCount
    {
        get { return segments.Count; }
    }

    // A group already on the track stays where it is.
    public void Join(SplineGroup group)
    {
        if (group != null && !segments.Contains(group))
            segments.Add(group);
    }

    // The lane groups of the pieces, in their order.
    public void JoinPieces(IEnumerable<GameObject> pieces)
    {
        foreach (GameObject piece in pieces)
            if (piece != null)
                Join(piece.GetComponent<SplineGroup>());
    }

    // -1 for a segment not on this track.
    public int IndexOf(object segment)
    {
        var group = segment as SplineGroup;
        return group != null ? segments.IndexOf(group) : -1;
    }
}
