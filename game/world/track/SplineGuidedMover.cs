using System.Collections;
using OrvexEngine;

// An approach mover whose moved object keeps to the track spline: at the
// height of the nearest segment (plus its own starting height), turning to
// face back along it, node after node.
public sealed class SplineGuidedMover : ApproachMover
{
    // The current spline set; none until the track is streamed in.
    public static ISplineSet CurrentSplineSet;
    public const float NodeSearchDistance = 5.0f;
    public const float PassDistance = 0.2f;

    public ITrackNode currentNode;
    public int splineIndex = 1;
    public float turnRate = 5.0f;
    public Vector3 segment;
    public Vector3 toNode;
    public bool searchEnabled;
    public float baseHeight;
    public float nodeDot;
    public Vector3 closestPoint;
    public Vector3 newPosition;

    public override void Start()
    {
        if (movedObject != null)
            baseHeight = movedObject.localPosition.y;
        StartCoroutine(WaitForSplines());
        base.Start();
    }

    IEnumerator WaitForSplines()
    {
        while (CurrentSplineSet == null)
            yield return new WaitForEndOfFrame();
        searchEnabled = true;
    }

    public override void Initialise()
    {
        base.Initialise();
    }

    public void FindNode()
    {
        ISplineSet set = CurrentSplineSet;
        ITrackSpline spline = set != null ? set.SplineAt(splineIndex) : null;
        if (spline == null)
            return;
        ITrackNode node = set.NearestNode(spline, movedObject.position, NodeSearchDistance);
        // The node may lie on the same lane of a later piece: its own lane
        // answers what follows it.
        if (node != null && node.Spline != null && node.Spline.Next(node) != null)
            currentNode = node;
    }

    // The point of the segment from a to b nearest to p.
    public static Vector3 ClosestPointOnSegment(Vector3 a, Vector3 b, Vector3 p)
    {
        Vector3 ab = b - a;
        float length = Vector3.Dot(ab, ab);
        if (length <= 0f)
            return a;
        float t = Mathf.Clamp(Vector3.Dot(p - a, ab) / length, 0f, 1f);
        return a + ab * t;
    }

    public override void UpdateMovement()
    {
        base.UpdateMovement();
        if (currentNode == null && searchEnabled && target != null && movedObject != null)
            FindNode();
        if (target == null || movedObject == null || currentNode == null)
            return;
        ITrackNode next = currentNode.Spline.Next(currentNode);
        if (next == null)
            return;
        Vector3 nodePosition = currentNode.NodeTransform.position;
        Vector3 nextPosition = next.NodeTransform.position;
        toNode = nodePosition - movedObject.position;
        nodeDot = Vector3.Dot(toNode.normalized, movedObject.forward);
        segment = nextPosition - nodePosition;
        closestPoint = ClosestPointOnSegment(nextPosition, nodePosition, movedObject.position);
        newPosition = movedObject.position;
        newPosition.y = closestPoint.y + baseHeight;
        movedObject.position = newPosition;
        Vector3 back = nodePosition - nextPosition;
        if (back != Vector3.zero)
            movedObject.rotation = Quaternion.Lerp(movedObject.rotation,
                                                   Quaternion.LookRotation(back, CachedTransform.up),
                                                   Time.deltaTime * turnRate);
        if (toNode.magnitude < PassDistance || nodeDot > 0f)
            currentNode = next;
    }
}
