using System.Collections.Generic;
using OrvexEngine;

// A row of slots shown with two icon lists: slot i shows its first-list icon
// while i is below the filled count, its second-list icon while filled <= i
// < the slot count; the trim flag hides the surplus after the slot count.
public static class SlotIcons
{
    public static int Show(IList<GameObject> first, IList<GameObject> second, int filled, int slots, bool trim)
    {
        if (first.Count != second.Count)
        {
            Debug.LogError("SlotIcons: the two icon lists differ in length");
            return 0;
        }
        int handled = 0;
        for (int i = 0; i < first.Count; ++i)
        {
            bool inRange = i < slots;
            if (!inRange && !trim)
                continue;
            SetActive(first[i], inRange && i < filled);
            SetActive(second[i], inRange && i >= filled);
            if (inRange)
                ++handled;
        }
        return handled;
    }

    static void SetActive(GameObject icon, bool active)
    {
        if (icon != null)
            icon.SetActive(active);
    }
}
