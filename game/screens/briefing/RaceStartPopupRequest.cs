// Opens the smaller race-start panel for a definition; its result is 1 when
// the player starts the race.
public sealed class RaceStartPopupRequest : PopupDescriptor
{
    public const string PrefabPath = "Popups/RaceStart";
    public readonly ContentDefinition definition;

    public RaceStartPopupRequest(ContentDefinition definition)
    {
        this.definition = definition;
        Init();
    }

    // The popup manager calls Init before it loads the prefab.
    public override void Init()
    {
        Init(PrefabPath, "RaceStart");
    }

    public override object[] GetArguments()
    {
        return new object[] { definition };
    }
}
