using OrvexEngine;

// Ground that drops away under the racer, faster with every query.
public sealed class CollapsingSurfaceZone : SurfaceZone
{
    public float unusedScale = 1.0f;
    public float fallDepth;
    public float fallSpeed;
    public Vector3 anchorPosition;

    readonly System.Collections.Generic.HashSet<Component> fallen = new System.Collections.Generic.HashSet<Component>();

    public override float GetSurfaceHeight(Component part, float extra)
    {
        if (part != null && fallen.Add(part))
            Debug.Log(string.Format(System.Globalization.CultureInfo.InvariantCulture,
                                    "CollapsingSurfaceZone: {0} at {1:0.#} gives way under {2}", name, transform.position.z, part.name));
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
