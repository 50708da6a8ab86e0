using OrvexEngine;

// An item of the game data with its picture and name, and a close button.
// Only the first table is shown. Arguments: [item id, table index (int)].
public class ItemInfoPanel : MenuPanel
{
    public const string PicturePrefix = "Sprites/Riders/";
    public const string SecondTableError = "ItemInfoPanel: items of the second table are not shown";
    public const string UnknownTableError = "ItemInfoPanel: no such table";

    public ToolkitSprite itemSprite;
    public Component extraText;
    public LocalizedTextMesh nameText;
    public string itemId;
    public UIItem closeButton;
    public DefinitionEntry item;
    public int tableIndex;

    public override void SetArguments(EventPayload arguments)
    {
        itemId = (string)Argument(arguments, 0);
        tableIndex = (int)Argument(arguments, 1);
        if (closeButton != null)
            closeButton.onClick += b => Close(new EventPayload(new object[0]));
        item = GameDataTables.Instance.TryGetEntry(tableIndex, itemId);
        if (tableIndex == 0)
        {
            DefinitionEntry record = GameDataTables.Instance.TryGetEntry(0, itemId);
            if (record == null)
            {
                Debug.LogError("ItemInfoPanel: no item " + itemId + " in the first table");
                return;
            }
            if (itemSprite != null)
                LocalizedSprite.LoadSpriteCollection(itemSprite, PicturePrefix + record.spriteCollection, true);
            // The text mesh shows finished text: the name in the player's language.
            if (nameText != null)
                nameText.Key = LocalizationStringTable.Instance.GetString(record.nameKey);
        }
        else if (tableIndex == 1)
        {
            Debug.LogError(SecondTableError);
        }
        else
        {
            Debug.LogError(UnknownTableError);
        }
    }
}
