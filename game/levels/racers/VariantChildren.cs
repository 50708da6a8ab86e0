using System;
using OrvexEngine;

// The named variant children of a track object, of which one is shown.
// Their names must not start with the world-section manager's variant
// prefix: its selection destroys every such child when a section is laid.
public static class VariantChildren
{
    public static readonly string[] variantNames =
    {
        "StyleA", "StyleB", "StyleC", "StyleD", "StyleE", "StyleF", "StyleG",
    };

    public static int IndexOf(string name)
    {
        return name == null ? -1 : Array.IndexOf(variantNames, name);
    }

    public static void HideAll(Transform parent)
    {
        if (parent == null)
            return;
        foreach (string variant in variantNames)
        {
            Transform child = parent.Find(variant);
            if (child != null)
                child.gameObject.SetActive(false);
        }
    }

    public static void Show(GameObject owner, string name)
    {
        if (owner == null || IndexOf(name) < 0)
            return;
        Transform child = owner.transform.Find(name);
        if (child != null)
            child.gameObject.SetActive(true);
    }
}
