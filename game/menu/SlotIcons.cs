using System.Collections.Generic;
using OrvexEngine;

// A row of indicator slots from two parallel icon lists (filled and empty).
// With hideSurplus the last `shown` slots are used and the ones before them
// hidden; without it the first `shown` slots are used and the rest show
// neither icon.
public static class SlotIcons
{
    public static void Show(IList<GameObject> filledIcons, IList<GameObject> emptyIcons, int filled, int shown,
                            bool hideSurplus)
    {
        if (filledIcons.Count != emptyIcons.Count)
        {
            Debug.LogError("SlotIcons: the two icon lists differ in length");
            return;
        }
        int count = filledIcons.Count;
        int surplus = hideSurplus ? Mathf.Max(0, count - shown) : 0;
        for (int k = 0; k < surplus; ++k)
        {
            SetActive(filledIcons[k], false);
            SetActive(emptyIcons[k], false);
        }
        for (int i = 0; i < count - surplus; ++i)
        {
            int k = surplus + i;
            SetActive(filledIcons[k], i < shown && i < filled);
            SetActive(emptyIcons[k], i < shown && i >= filled);
        }
    }

    static void SetActive(GameObject icon, bool active)
    {
        if (icon != null)
            icon.SetActive(active);
    }
}
