using System.Collections.Generic;
using OrvexEngine;

// Transforms by object name, in the current culture's order.
public class TransformNameOrder : IComparer<Transform>
{
    public virtual int Compare(Transform a, Transform b)
    {
        string second = b == null ? null : b.name;
        return string.Compare(a.name, second, System.StringComparison.CurrentCulture);
    }

    // The direct children of a transform sorted by name.
    public static Transform[] SortedChildren(Transform parent, bool descending)
    {
        var children = new Transform[parent.childCount];
        for (int i = 0; i < children.Length; ++i)
            children[i] = parent.GetChild(i);
        System.Array.Sort(children, descending ? new TransformNameReverseOrder() : new TransformNameOrder());
        return children;
    }
}
