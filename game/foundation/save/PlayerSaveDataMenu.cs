using System;
using System.Collections.Generic;

// The main menu's saved values: gifts left in the current period, the
// period's end and the first-visit keys already reported.
public sealed partial class PlayerSaveData
{
    public int giftCount;
    public DateTime giftPeriodEnd = new DateTime(0);
    public List<string> firstVisitKeys = new List<string>();
}

public sealed partial class SaveManager
{
    public static class MenuKeys
    {
        public const string GiftCount = "menuGiftCount";
        public const string GiftPeriodEnd = "menuGiftPeriodEnd";
        public const string FirstVisitKeys = "menuFirstVisitKeys";
    }

    static void SaveMenuFields(PlayerSaveData d)
    {
        Json(MenuKeys.GiftCount, d.giftCount);
        Date(MenuKeys.GiftPeriodEnd, d.giftPeriodEnd);
        Json(MenuKeys.FirstVisitKeys, d.firstVisitKeys);
        SaveRiderFields(d);
    }

    static void LoadMenuFields(PlayerSaveData d)
    {
        Json(MenuKeys.GiftCount, ref d.giftCount);
        Date(MenuKeys.GiftPeriodEnd, ref d.giftPeriodEnd);
        Json(MenuKeys.FirstVisitKeys, ref d.firstVisitKeys);
        LoadRiderFields(d);
        // A stored null (a damaged save) reads as empty.
        if (d.firstVisitKeys == null)
            d.firstVisitKeys = new List<string>();
    }
}
