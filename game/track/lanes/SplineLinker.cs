using OrvexEngine;

// Links the lane group of the previously placed piece to the new one.
public class SplineLinker : GameFlowBehaviour
{
    public SplineGroup firstGroup;

    public override void OnPieceSpawned(GameObject previousPiece, GameObject newPiece, Transform anchor)
    {
        SplineGroup added = newPiece != null ? newPiece.GetComponentInChildren<SplineGroup>() : null;
        if (added != null)
        {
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
