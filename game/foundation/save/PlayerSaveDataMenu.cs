using System.Collections.Generic;

// The main menu's saved values: gifts left in the current period and the
// first-visit keys already reported.
public sealed partial class PlayerSaveData
{
    public int giftCount;
    public List<string> firstVisitKeys = new List<string>();
}

public sealed partial class SaveManager
{
    public static class MenuKeys
    {
        public const string GiftCount = "menuGiftCount";
        public const string FirstVisitKeys = "menuFirstVisitKeys";
    }

    static void SaveMenuFields(PlayerSaveData d)
    {
        Json(MenuKeys.GiftCount, d.giftCount);
        Json(MenuKeys.FirstVisitKeys, d.firstVisitKeys);
        SaveRiderFields(d);
    }

    static void LoadMenuFields(PlayerSaveData d)
    {
        Json(MenuKeys.GiftCount, ref d.giftCount);
        Json(MenuKeys.FirstVisitKeys, ref d.firstVisitKeys);
        LoadRiderFields(d);
        // A stored null (a damaged save) reads as empty.
        if (d.firstVisitKeys == null)
            d.firstVisitKeys = new List<string>();
    }
}
