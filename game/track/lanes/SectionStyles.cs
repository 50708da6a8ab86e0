using System.Collections.Generic;
using OrvexEngine;

// A track object with named variant children shows one of them as its
// section is laid: the next in turn each time that piece is laid again, so
// the repeats of a piece along a race differ.
public static class SectionStyles
{
    public static void Show(Transform section, int laidBefore)
    {
        if (section == null)
            return;
        string style = VariantChildren.variantNames[laidBefore % VariantChildren.variantNames.Length];
        var holders = new List<Transform>();
        FindHolders(section, holders);
        foreach (Transform holder in holders)
        {
            VariantChildren.HideAll(holder);
            VariantChildren.Show(holder.gameObject, style);
            Debug.Log("IndexedChoice: " + holder.name + " of " + section.name + " shows " + style);
        }
    }

    static void FindHolders(Transform parent, List<Transform> holders)
    {
        foreach (Transform child in parent)
        {
            if (VariantChildren.IndexOf(child.name) >= 0)
            {
                if (!holders.Contains(parent))
                    holders.Add(parent);
                continue;
            }
            FindHolders(child, holders);
        }
    }
}
