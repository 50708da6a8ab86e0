using OrvexEngine;

// Swaps the left and right placement of a piece's decorations at random
// (half the time), once, at start.
public class LaneSwapRandomizer : BaseBehaviour
{
    public const string GroupAName = "SideProps";
    public const string GroupBName = "SidePieces";
    public const string NarrowFragment = "narrow";
    public const string SwappedSuffix = "_swapped";
    const float WideShift = 10f;
    const float NarrowShift = 5f;

    public override void Start()
    {
        base.Start();
        int r = Random.Range(0, 10);
        Transform parent = CachedTransform.parent;
        if (parent == null)
            return;
        Apply(r, parent.Find(GroupAName), parent.Find(GroupBName));
    }

    public static void Apply(int r, Transform groupA, Transform groupB)
    {
        if (r < 5)
            return;
        if (groupA != null)
            foreach (Transform child in Children(groupA))
                Shift(child, WideShift);
        if (groupB == null)
            return;
        foreach (Transform child in Children(groupB))
        {
            Shift(child, child.name.ToLowerInvariant().Contains(NarrowFragment) ? NarrowShift : WideShift);
            child.name = child.name + SwappedSuffix;
        }
    }

    static Transform[] Children(Transform parent)
    {
        var children = new Transform[parent.childCount];
        for (int i = 0; i < children.Length; ++i)
            children[i] = parent.GetChild(i);
        return children;
    }

    static void Shift(Transform child, float shift)
    {
        Vector3 p = child.localPosition;
        child.localPosition = new Vector3(LaneRule.Swapped(p.x, shift), p.y, p.z);
    }
}
