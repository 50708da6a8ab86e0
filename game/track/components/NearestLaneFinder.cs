using OrvexEngine;

// Which lane of the section around an object lies nearest to it.
public static class NearestLaneFinder
{
    public const string SectionMarker = "SectionMarker";
    const string NoGroup = "Nearest lane: no lane group for the object";
    const string NoLane = "Nearest lane: the group has no lane";

    public static Spline FindNearestLaneFor(Transform target)
    {
        SplineGroup group = FindGroupFor(target);
        return group != null ? FindNearestLane(group, target) : null;
    }

    // The last live group of the section the object stands in.
    public static SplineGroup FindGroupFor(Transform target)
    {
        GameObject root = FindSectionRoot(target);
        if (root == null)
            return null;
        SectionGroupRegistry registry = IndexedChoice.GroupRegistry;
        if (registry == null)
            return null;
        SplineGroup found = null;
        foreach (SplineGroup group in registry.Groups)
            if (!SplineGroup.IsGone(group) && group.sectionObject == root)
                found = group;
        return found;
    }

    // Ties keep the earlier lane.
    public static Spline FindNearestLane(SplineGroup group, Transform target)
    {
        if (SplineGroup.IsGone(group))
        {
            Debug.LogError(NoGroup);
            return null;
        }
        Spline best = null;
        float bestDistance = float.PositiveInfinity;
        Vector3 position = target.position;
        foreach (Spline lane in group.splines)
        {
            SplineNode node = Spline.FindNearestNode(lane, position, true, true);
            if (node == null)
                continue;
            float d = Vector3.Distance(node.Position, position);
            if (d < bestDistance)
            {
                best = lane;
                bestDistance = d;
            }
        }
        if (best == null)
            Debug.LogError(NoLane);
        return best;
    }

    public static GameObject FindSectionRoot(Transform target)
    {
        for (Transform t = target; t != null; t = t.parent)
            if (HasDirectChild(t, SectionMarker))
                return t.gameObject;
        return null;
    }

    static bool HasDirectChild(Transform t, string name)
    {
        for (int i = 0; i < t.childCount; ++i)
            if (t.GetChild(i).name == name)
                return true;
        return false;
    }
}
