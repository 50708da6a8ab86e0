using OrvexEngine;

// A descendant of a transform by name, depth first.
public static class ChildLookup
{
    public static Transform Find(Transform root, string name)
    {
        if (root == null)
            return null;
        for (int i = 0; i < root.childCount; ++i)
        {
            Transform child = root.GetChild(i);
            if (child.name == name)
                return child;
            Transform below = Find(child, name);
            if (below != null)
                return below;
        }
        return null;
    }
}
