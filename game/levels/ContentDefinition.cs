// A content definition as the save records it: its id under the id of its
// catalogue entry. The content catalogue adds its other fields here.
public sealed class ContentDefinition
{
    public string id;
    public string entryId;
}
