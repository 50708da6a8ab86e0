using OrvexEngine;

// A marker on a lane; its spline is the component on the parent object.
public partial class SplineNode : BaseBehaviour
{
    public Spline spline;
    // 1-based position in the spline's node list.
    public int number;
    // Carried for followers and decorations; the network does not read them.
    public Vector3 offset = Vector3.zero;
    public float factorA = 1f;
    public float factorB = 1f;
    public bool attachable = true;
    public bool laneChangeAllowed = true;

    public int Index
    {
        get { return number - 1; }
    }

    public SplineGroup Group
    {
        get { return spline != null ? spline.group : null; }
    }

    public int SplineId
    {
        get { return spline != null ? spline.id : -1; }
    }

    public Vector3 Position
    {
        get { return CachedTransform.position; }
    }

    // Gone from the engine or torn down: never handed out by a query.
    public static bool IsGone(SplineNode node)
    {
        return node == null || node.IsDestroyed;
    }

    public override void Awake()
    {
        base.Awake();
        Transform parent = transform.parent;
        if (parent != null)
            spline = parent.GetComponent<Spline>();
        // Nodes are invisible markers in play.
        var shown = GetComponent<Renderer>();
        if (shown != null)
            shown.enabled = false;
    }

    public SplineNode GetNextNode(bool notify, bool loop)
    {
        return spline != null ? spline.GetNextNode(this, notify, loop) : null;
    }

    public SplineNode GetPreviousNode()
    {
        return spline != null ? spline.GetPreviousNode(this) : null;
    }

    public override void OnDestroy()
    {
        if (transform != null)
            transform.parent = null;
        spline = null;
        base.OnDestroy();
    }
}
