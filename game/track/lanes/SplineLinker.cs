using OrvexEngine;

// Links the lane group of the previously placed piece to the new one, and
// keeps the streamed-in track (RaceServices.Streamer) while it lives, unless
// another owner filled that slot first.
public class SplineLinker : GameFlowBehaviour
{
    public SplineGroup firstGroup;
    readonly LaneTrackStreamer streamer = new LaneTrackStreamer();

    public LaneTrackStreamer Streamer
    {
        get { return streamer; }
    }

    public override void Awake()
    {
        base.Awake();
        if (RaceServices.Streamer == null)
            RaceServices.Streamer = streamer;
    }

    public override void OnDestroy()
    {
        if (ReferenceEquals(RaceServices.Streamer, streamer))
            RaceServices.Streamer = null;
        if (ReferenceEquals(SplineGuidedMover.CurrentSplineSet, streamer))
            SplineGuidedMover.CurrentSplineSet = null;
        base.OnDestroy();
    }

    public override void OnPieceSpawned(GameObject previousPiece, GameObject newPiece, Transform anchor)
    {
        SplineGroup added = newPiece != null ? newPiece.GetComponentInChildren<SplineGroup>() : null;
        if (added != null)
        {
            streamer.Add(added);
            // The guided movers' spline set exists once the first piece is in.
            if (SplineGuidedMover.CurrentSplineSet == null)
                SplineGuidedMover.CurrentSplineSet = streamer;
            // A fresh copy's lanes have not started yet; a pooled piece comes
            // back still linked to what followed it last time.
            if (added.splines.Count == 0)
                added.CollectSplines();
            added.next = null;
            added.nextNotified = false;
        }
        if (previousPiece != null)
        {
            SplineGroup before = previousPiece.GetComponentInChildren<SplineGroup>();
            if (before == null)
            {
                Debug.LogError("SplineLinker: piece " + previousPiece.name + " has no lane group");
                return;
            }
            if (added != null)
                before.SetNext(added);
            return;
        }
        if (firstGroup != null && added != null)
            firstGroup.SetNext(added);
    }
}
