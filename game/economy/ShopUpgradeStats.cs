using System.Globalization;
using OrvexEngine;

// What the upgrades bought in the shop add to the race: each level of an
// item that names a stat adds its step to that stat, read when the race's
// stats record is recomputed at the start of a race.
public sealed partial class ShopPurchasableManager
{
    public void AddUpgradeStats(float[] values)
    {
        PlayerSaveData data = SaveManager.Data;
        if (values == null || data == null)
            return;
        var counted = new CountedItemTable(data.countedEntries);
        foreach (ShopPurchasable item in entries)
        {
            if (item.kind != ShopPurchasable.UpgradeKind || item.stat < 0 || item.stat >= values.Length)
                continue;
            int level = counted.GetCount(item.id);
            if (level <= 0)
                continue;
            float added = level * item.perLevel;
            values[item.stat] += added;
            Debug.Log("Shop: " + item.id + " level " + level + " adds " + added.ToString(CultureInfo.InvariantCulture) +
                      " to stat " + item.stat);
        }
    }
}
