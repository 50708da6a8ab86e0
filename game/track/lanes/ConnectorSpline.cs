// A lane that leads into another lane (targetId) of the next section.
public class ConnectorSpline : Spline
{
    public int targetId;

    public override void Awake()
    {
        base.Awake();
        ClearAttachable(this);
    }

    // Followers never attach to connector or spur lanes directly.
    internal static void ClearAttachable(Spline spline)
    {
        foreach (SplineNode node in spline.nodes)
            if (node != null)
                node.attachable = false;
    }

    // The loop flag is not used here: a connector always hands over.
    public override SplineNode GetNextNode(SplineNode node, bool notify, bool loop)
    {
        SplineNode inLane;
        if (NextInLane(node, out inLane))
            return inLane;
        if (!HasLiveGroup)
            return null;
        Spline next = group.GetNextSpline(targetId, notify);
        return next != null ? next.LiveFirstNode() : null;
    }
}

// A lane that comes from another lane (sourceId) of the previous section
// and ends without continuation.
public class SpurSpline : Spline
{
    public int sourceId;

    public override void Awake()
    {
        base.Awake();
        ConnectorSpline.ClearAttachable(this);
    }

    public override SplineNode GetNextNode(SplineNode node, bool notify, bool loop)
    {
        SplineNode inLane;
        return NextInLane(node, out inLane) ? inLane : null;
    }

    public override SplineNode GetPreviousNode(SplineNode node)
    {
        if (SplineNode.IsGone(node))
            return null;
        int i = node.number - 1;
        if (i > 0)
            return NodeAt(i - 1);
        return LastNodeOfPrevious(sourceId);
    }
}
