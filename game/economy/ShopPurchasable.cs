// One item on sale in the shop: its section group and its kind (1 an
// upgrade by levels, 4 never listed in a section, any other sold by units).
public sealed class ShopPurchasable
{
    public const int UpgradeKind = 1;
    public const int UnlistedKind = 4;

    public string id;
    public string group = string.Empty;
    public int kind;
    // The race stat each level of an upgrade raises, and by how much; no
    // stat (-1) for items the race does not read.
    public int stat = -1;
    public float perLevel;
}
