// Opens the smaller race-start panel for a definition; its result is 1 when
// the player starts the race.
public sealed class RaceStartPopupRequest : PopupDescriptor
{
    public const string PrefabPath = "Popups/RaceStart";
    public readonly ContentDefinition definition;

    public RaceStartPopupRequest(ContentDefinition definition)
    {
        this.definition = definition;
        resourcePath = PrefabPath;
        instanceName = "RaceStart";
    }

    public override object[] GetArguments()
    {
        return new object[] { definition };
    }
}
