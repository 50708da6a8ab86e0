using OrvexEngine;

// Where a banner channel shows an item: its icon and name from the game
// data, brought in and out by the display's sequence player.
public class ItemBannerDisplay : MonoBehaviour
{
    // [ItemBannerDisplay display]
    public const string ShownEvent = "ItemBannerShown";
    public const string ClosingEvent = "ItemBannerClosing";
    public const string IntroSequenceName = RevealElement.IntroSequenceName;
    public const string OutroSequenceName = RevealElement.OutroSequenceName;
    public const int ItemTable = 1;

    public SequencePlayer player;
    public ToolkitSprite icon;
    public LocalizedTextMesh nameText;
    public object shownItem;

    // An item is its id in the item table.
    public void ShowItem(object item)
    {
        shownItem = item;
        string id = item as string;
        if (id == null)
            return;
        if (icon != null)
            icon.SetSprite(id);
        DefinitionEntry entry = GameDataTables.Instance.TryGetEntry(ItemTable, id);
        if (nameText != null && entry != null)
            nameText.Key = entry.nameKey;
    }

    public Coroutine PlayIntro()
    {
        EventBus.Broadcast(ShownEvent, this);
        return player != null ? player.PlayByName(IntroSequenceName, false) : null;
    }

    public Coroutine PlayOutro()
    {
        EventBus.Broadcast(ClosingEvent, this);
        return player != null ? player.PlayByName(OutroSequenceName, false) : null;
    }
}
