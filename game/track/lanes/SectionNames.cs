using System.Collections.Generic;
using OrvexEngine;

// Names the section code gives and reads, and the hierarchy helpers the
// section routines share.
public static class SectionNames
{
    // What the engine appends to the name of an instantiated copy.
    public const string CopySuffix = "(Clone)";
    public const string VariantPrefix = "Variant";
    public const string VariantFormat = "00";

    public static string StripCopySuffix(string name)
    {
        if (name != null && name.EndsWith(CopySuffix, System.StringComparison.Ordinal))
            return name.Substring(0, name.Length - CopySuffix.Length);
        return name;
    }

    // Detaches every child (in order) and answers them.
    public static List<Transform> DetachChildren(Transform t)
    {
        var children = new List<Transform>();
        foreach (Transform child in t)
            children.Add(child);
        foreach (Transform child in children)
            child.parent = null;
        return children;
    }
}
