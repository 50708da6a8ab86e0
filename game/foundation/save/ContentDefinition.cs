// A content definition as the save records it: its id under the id of its
// catalogue entry. The content catalogue adds its other fields
// (data/catalog/ContentDefinitionFields.cs).
public sealed partial class ContentDefinition
{
    public string id;
    public string entryId;
    // The item named in its texts (a counted item), the definition whose
    // unlock kind 7 waits for, the content kind, a shown number and the end.
    public string itemId;
    public string linkedDefinitionId;
    public int kind;
    public int count;
    public System.DateTime endTime;
    // The picture's text key and the ownable entry it unlocks.
    public string pictureKey;
    public string ownableId;
}
