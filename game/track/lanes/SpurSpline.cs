using OrvexEngine;

// A lane that comes from another lane (sourceId) of the previous section
// and ends without continuation.
public class SpurSpline : Spline
{
    public int sourceId;
    bool sourceLogged;
    bool endLogged;

    public override void Awake()
    {
        base.Awake();
        ConnectorSpline.ClearAttachable(this);
    }

    public override SplineNode GetNextNode(SplineNode node, bool notify, bool loop)
    {
        SplineNode inLane;
        if (NextInLane(node, out inLane))
            return inLane;
        if (!endLogged && !SplineNode.IsGone(node))
        {
            endLogged = true;
            Debug.Log(string.Format("SpurSpline: {0} of {1} ends at its node {2}", name, ConnectorSpline.GroupName(this), node.number));
        }
        return null;
    }

    public override SplineNode GetPreviousNode(SplineNode node)
    {
        if (SplineNode.IsGone(node))
            return null;
        int i = node.number - 1;
        if (i > 0)
            return NodeAt(i - 1);
        SplineNode from = LastNodeOfPrevious(sourceId);
        if (from != null && !sourceLogged)
        {
            sourceLogged = true;
            Debug.Log(string.Format("SpurSpline: {0} of {1} comes from lane {2} of {3}", name, ConnectorSpline.GroupName(this),
                                    from.spline != null ? from.spline.id : sourceId,
                                    from.spline != null ? ConnectorSpline.GroupName(from.spline) : "no group"));
        }
        return from;
    }
}
