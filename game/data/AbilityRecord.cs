// An ability of an ability definition: unlocked by the variant Key of the
// owned item, gated by the saved level of the linked definition.
public sealed class AbilityRecord
{
    public string Name;
    public int Kind;
    public float Value;
    public string Key;
    public string LinkedDefinitionId;
    // The description's text key (its value placeholder takes Value) and the badge sprite collection.
    public string TextKey;
    public string BadgeName;
}
