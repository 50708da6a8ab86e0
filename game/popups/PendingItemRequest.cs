// Announces an item whose unlock notice has not been shown yet (the first
// of the save's pending notices) on the unlock notice panel: a rider of the
// first data table, a board of the second, anything else as a feature. The
// one who shows it takes the item off the list.
public sealed class PendingItemRequest : PopupDescriptor
{
    public const string PrefabPath = "Popups/PendingItem";
    public readonly string itemId;

    public PendingItemRequest(string itemId)
    {
        this.itemId = itemId;
    }

    public override object[] GetArguments()
    {
        GameDataTables tables = GameDataTables.Instance;
        DefinitionEntry rider = tables != null ? tables.TryGetEntry(0, itemId) : null;
        if (rider != null)
            return new object[] { UnlockNoticeKind.FirstTableItem, rider };
        DefinitionEntry board = tables != null ? tables.TryGetEntry(1, itemId) : null;
        if (board != null)
            return new object[] { UnlockNoticeKind.SecondTableItem, board };
        return new object[] { UnlockNoticeKind.Feature, null };
    }

    public override void Init()
    {
        Init(PrefabPath, "PendingItem");
    }
}
