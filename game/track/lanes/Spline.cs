using System.Collections.Generic;
using OrvexEngine;

// One lane of a section: its nodes in travel order. Lane k of a section
// continues in lane k of the next section's group.
public partial class Spline : BaseBehaviour
{
    const string ProjectionFailure = "Spline projection: the nearest node has neither a next nor a previous node";
    static readonly Vector3 FarDelta = new Vector3(100000f, 100000f, 100000f);

    // Staging for editing and debug drawing only; navigation never reads it.
    public List<SplineNode> pendingNodes = new List<SplineNode>();
    public SplineGroup group;
    public List<SplineNode> nodes = new List<SplineNode>();
    // Lane number within the group, 0 for the leftmost.
    public int id;

    public static bool IsGone(Spline spline)
    {
        return spline == null || spline.IsDestroyed;
    }

    public override void Awake()
    {
        base.Awake();
        Transform parent = transform.parent;
        if (parent != null)
            group = parent.GetComponent<SplineGroup>();
    }

    // Registers after the group's own wake has emptied its list.
    public override void Start()
    {
        base.Start();
        if (group != null && !group.splines.Contains(this))
            group.splines.Add(this);
    }

    public SplineNode GetFirstNode()
    {
        return nodes.Count > 0 ? nodes[0] : null;
    }

    public SplineNode GetLastNode()
    {
        return nodes.Count > 0 ? nodes[nodes.Count - 1] : null;
    }

    // A live node of this lane's list, or none.
    protected SplineNode NodeAt(int index)
    {
        if (index < 0 || index >= nodes.Count)
            return null;
        SplineNode node = nodes[index];
        return SplineNode.IsGone(node) ? null : node;
    }

    protected bool HasLiveGroup
    {
        get { return !SplineGroup.IsGone(group); }
    }

    public virtual SplineNode GetPreviousNode(SplineNode node)
    {
        if (SplineNode.IsGone(node))
            return null;
        int i = node.number - 1;
        if (i > 0 && i < nodes.Count)
            return NodeAt(i - 1);
        return LastNodeOfPrevious(id);
    }

    protected SplineNode LastNodeOfPrevious(int laneId)
    {
        if (!HasLiveGroup)
            return null;
        SplineGroup previous = group.GetPrevious();
        if (SplineGroup.IsGone(previous))
            return null;
        Spline lane = previous.GetSpline(laneId);
        return lane != null ? lane.LiveLastNode() : null;
    }

    internal SplineNode LiveLastNode()
    {
        return NodeAt(nodes.Count - 1);
    }

    internal SplineNode LiveFirstNode()
    {
        return NodeAt(0);
    }

    // True when the answer lies within this lane (none for a gone node,
    // or the following node); false at the lane's last node.
    protected bool NextInLane(SplineNode node, out SplineNode next)
    {
        next = null;
        if (SplineNode.IsGone(node))
            return true;
        int i = node.number - 1;
        if (i >= nodes.Count - 1)
            return false;
        next = NodeAt(i + 1);
        return true;
    }

    public virtual SplineNode GetNextNode(SplineNode node, bool notify, bool loop)
    {
        SplineNode inLane;
        if (NextInLane(node, out inLane))
            return inLane;
        if (!HasLiveGroup)
            return null;
        Spline next = group.GetNextSpline(id, notify);
        if (next != null && next != this)
        {
            SplineNode first = next.LiveFirstNode();
            if (first != null)
                return first;
        }
        return loop ? LiveFirstNode() : node;
    }

    // The first node of this lane reached by walking back to the group
    // right after the active (oldest live) group.
    public SplineNode ResolveEntryNode(SplineNode fallback)
    {
        if (HasLiveGroup)
        {
            SplineGroup previous = group.GetPrevious();
            if (!SplineGroup.IsGone(previous) && previous != SplineGroup.GetActiveGroup())
            {
                Spline lane = previous.GetSpline(id);
                if (lane != null)
                    return lane.ResolveEntryNode(LiveFirstNode() ?? fallback);
            }
        }
        SplineNode first = LiveFirstNode();
        return first ?? fallback;
    }

    public static SplineNode FindNearestNode(Spline start, Vector3 position, bool fallbackToFirst, bool searchOnlyStart)
    {
        if (IsGone(start))
            return null;
        Spline spline = start;
        if (!searchOnlyStart)
        {
            SplineNode entry = start.ResolveEntryNode(null);
            spline = entry != null ? entry.spline : null;
        }
        SplineNode best = null;
        float bestLength = FarDelta.magnitude;
        while (!IsGone(spline))
        {
            foreach (SplineNode node in spline.nodes)
            {
                if (SplineNode.IsGone(node))
                    continue;
                float length = (position - node.Position).magnitude;
                if (bestLength >= length)
                {
                    best = node;
                    bestLength = length;
                }
            }
            if (searchOnlyStart || !spline.HasLiveGroup)
                break;
            SplineGroup next = spline.group.GetNext();
            if (SplineGroup.IsGone(next))
                break;
            spline = next.GetSpline(spline.id);
        }
        if (best == null && fallbackToFirst)
            return start.LiveFirstNode();
        return best;
    }

    public static SplineProjection ProjectOnSpline(Spline spline, Vector3 position)
    {
        SplineNode node = FindNearestNode(spline, position, true, false);
        SplineNode next = spline.GetNextNode(node, false, false);
        SplineNode previous = spline.GetPreviousNode(node);
        if (next == null && previous == null)
            throw new System.InvalidOperationException(ProjectionFailure);
        float distA = float.PositiveInfinity;
        float distB = float.PositiveInfinity;
        var infinite = new Vector3(float.PositiveInfinity, float.PositiveInfinity, float.PositiveInfinity);
        Vector3 pointA = infinite;
        Vector3 pointB = infinite;
        if (next != null)
        {
            pointA = new LineSegment(node.Position, next.Position).ClosestPoint(position);
            distA = (position - pointA).sqrMagnitude;
        }
        if (previous != null)
        {
            pointB = new LineSegment(previous.Position, node.Position).ClosestPoint(position);
            distB = (position - pointB).sqrMagnitude;
        }
        if (distA < distB)
            return new SplineProjection(node, next, pointA);
        return new SplineProjection(previous, node, pointB);
    }

    public int NextNodeNumber()
    {
        return nodes.Count + pendingNodes.Count + 1;
    }

    public void AppendNodes(List<SplineNode> list)
    {
        foreach (SplineNode node in list)
            nodes.Add(node);
        pendingNodes.Clear();
    }

    public void AddPendingNode(SplineNode node)
    {
        pendingNodes.Add(node);
    }

    public void DestroyNodes()
    {
        DestroyNodeObjects(nodes);
        DestroyPendingNodes();
    }

    public void DestroyPendingNodes()
    {
        DestroyNodeObjects(pendingNodes);
    }

    static void DestroyNodeObjects(List<SplineNode> list)
    {
        foreach (SplineNode node in list)
        {
            if (node == null)
                continue;
            if (Application.isPlaying)
                Destroy(node.gameObject);
            else
                DestroyImmediate(node.gameObject);
        }
        list.Clear();
    }

    // Each node faces the next; the last keeps the direction of the final
    // segment.
    public void OrientNodes()
    {
        for (int i = 0; i < nodes.Count; ++i)
        {
            Transform t = nodes[i].transform;
            t.rotation = Quaternion.identity;
            if (i < nodes.Count - 1)
                t.LookAt(nodes[i + 1].transform.position, Vector3.up);
            else if (i > 0)
                t.LookAt(t.position + (t.position - nodes[i - 1].transform.position), Vector3.up);
        }
    }

    static readonly Color[] DebugColours =
    {
        Color.red, Color.yellow, Color.green, Color.blue, Color.magenta, Color.white, Color.grey
    };

    // -1 means this spline's own id.
    public Color GetDebugColour(int laneId)
    {
        if (laneId == -1)
            laneId = id;
        return laneId >= 0 && laneId < DebugColours.Length ? DebugColours[laneId] : Color.black;
    }

    public override void OnDestroy()
    {
        if (transform != null)
            transform.parent = null;
        nodes = new List<SplineNode>();
        group = null;
        base.OnDestroy();
    }
}

