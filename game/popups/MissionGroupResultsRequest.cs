// Opens the missions of a group after a race.
public sealed class MissionGroupResultsRequest : PopupDescriptor
{
    public readonly MissionGroup group;

    public MissionGroupResultsRequest(MissionGroup group)
    {
        this.group = group;
    }

    public override object[] GetArguments()
    {
        return new object[] { group };
    }

    public override void Init()
    {
        Init("Popups/MissionGroupResults", "MissionGroupResults");
    }
}
