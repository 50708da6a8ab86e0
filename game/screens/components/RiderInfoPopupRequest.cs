// Opens the rider-information popup for a rider with a text, as the rider
// screen passes them.
public sealed class RiderInfoPopupRequest : PopupDescriptor
{
    public const string PrefabPath = "Popups/RiderInfo";
    public const string ObjectName = "RiderInfo";

    public readonly object first;
    public readonly object second;
    // The panel's page: 0 the rider's page, 1 the information tab.
    public int spare;

    public RiderInfoPopupRequest(object first, object second)
    {
        this.first = first;
        this.second = second;
    }

    public override object[] GetArguments()
    {
        return new[] { first, second };
    }

    public override void Init()
    {
        Init(PrefabPath, ObjectName);
        spare = 0;
    }
}
