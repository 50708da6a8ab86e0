using OrvexEngine;

// Opens the race briefing for a definition; its result is 1 when the player
// starts the race.
public sealed class RaceBriefingPopupRequest : PopupDescriptor
{
    public const string PrefabPath = "Popups/RaceBriefing";
    public readonly ContentDefinition definition;
    public readonly bool flag;

    public RaceBriefingPopupRequest(ContentDefinition definition, bool flag)
    {
        this.definition = definition;
        this.flag = flag;
        Init();
    }

    // The popup manager calls Init before it loads the prefab.
    public override void Init()
    {
        Init(PrefabPath, "RaceBriefing");
    }

    public override object[] GetArguments()
    {
        return new object[] { definition, flag };
    }
}
