using OrvexEngine;

// Ground that drops away under the racer, faster with every query.
public sealed class CollapsingSurfaceZone : SurfaceZone
{
    public float unusedScale = 1.0f;
    public float fallDepth;
    public float fallSpeed;
    public Vector3 anchorPosition;

    public override float GetSurfaceHeight(Component part, float extra)
    {
        fallSpeed += 1.0f;
        fallDepth += fallSpeed * Time.deltaTime;
        return -fallDepth;
    }

    public override void Remeasure()
    {
        Transform a = transform.FindChild(AnchorAName);
        if (a != null)
            anchorPosition = a.position;
    }
}
