using OrvexEngine;

// A lane that leads into another lane (targetId) of the next section.
public class ConnectorSpline : Spline
{
    public int targetId;
    bool handOverLogged;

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
        SplineNode first = next != null ? next.LiveFirstNode() : null;
        if (first != null && !handOverLogged)
        {
            handOverLogged = true;
            Debug.Log(string.Format("ConnectorSpline: {0} of {1} hands over into lane {2} of {3}", name, GroupName(this), next.id,
                                    GroupName(next)));
        }
        return first;
    }

    internal static string GroupName(Spline spline)
    {
        return spline.group != null ? spline.group.name : "no group";
    }
}
