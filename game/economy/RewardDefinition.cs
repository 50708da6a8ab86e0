// What a reward grants, enough to tell whether the player has it already:
// an item of category 0 or 1 (its default variant owned), or counted items
// of two keys. A reward may also name the tutorial stage it leads to.
public sealed class RewardDefinition
{
    public const int CountedItemsKind = 2;

    // 0 or 1: an item of that category; CountedItemsKind: counted items.
    public int kind;
    public string itemId;
    public string countedKeyA;
    public string countedKeyB;
    // 0: none.
    public int tutorialStage;

    // A reward granted before moves the tutorial on to its stage all the same.
    public bool IsAlreadyGranted()
    {
        PlayerSaveData data = SaveManager.Data;
        bool granted;
        if (kind == CountedItemsKind)
        {
            var items = new CountedItemTable(data.countedEntries);
            granted = items.GetCount(countedKeyA) > 0 && items.GetCount(countedKeyB) > 0;
        }
        else
        {
            granted = itemId != null && data.HasDefaultVariant(kind, itemId);
        }
        if (granted && tutorialStage != 0)
            Tutorial.AdvanceToStage(tutorialStage);
        return granted;
    }
}
