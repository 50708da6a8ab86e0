using System;
using OrvexEngine;

// What the shop widgets ask of the shop screens, filled by those screens
// when they start: the icon name of an item (default: the item's id) and
// the notice that a card's 3D preview is shown (default: none).
public static class ShopServices
{
    public static Func<string, string> ItemIconName = DefaultIconName;
    public static Action<GameObject> PreviewShown;

    public static void Reset()
    {
        ItemIconName = DefaultIconName;
        PreviewShown = null;
    }

    static string DefaultIconName(string id)
    {
        return id;
    }
}
