using System;
using OrvexEngine;

// Shows the middle-lane or the side-lane variant of a decoration by the lane
// it stands in, mirrored on the left lane except for the parts that must
// keep reading the right way round.
public class LaneSideVisual : BaseBehaviour
{
    public const string HolderFragment = "Holder";
    public const string MiddleVariant = "Middle";
    public const string SideVariant = "Side";
    public const string UnmirroredFragment = "Sign";

    public override void Start()
    {
        base.Start();
        Transform reference = Reference(CachedTransform);
        if (reference == null)
            return;
        Show(LaneRule.LaneOf(reference.localPosition.x));
    }

    // The grandparent when the great-grandparent is a holder, else the
    // great-grandparent.
    static Transform Reference(Transform own)
    {
        Transform grandparent = own.parent != null ? own.parent.parent : null;
        Transform great = grandparent != null ? grandparent.parent : null;
        if (great != null && great.name.IndexOf(HolderFragment, StringComparison.Ordinal) >= 0)
            return grandparent;
        return great;
    }

    public void Show(int lane)
    {
        Transform middle = CachedTransform.Find(MiddleVariant);
        Transform side = CachedTransform.Find(SideVariant);
        if (lane == LaneRule.Middle)
        {
            if (side != null)
                side.gameObject.SetActive(false);
            return;
        }
        if (middle != null)
            middle.gameObject.SetActive(false);
        if (lane != LaneRule.Left)
            return;
        CachedTransform.localScale = new Vector3(-1f, 1f, 1f);
        foreach (Renderer part in GetComponentsInChildren<Renderer>(true))
        {
            if (part.gameObject.name.IndexOf(UnmirroredFragment, StringComparison.Ordinal) < 0)
                continue;
            Vector3 s = part.transform.localScale;
            part.transform.localScale = new Vector3(-s.x, s.y, s.z);
        }
    }
}
