// Opens the rider-information popup on its information tab.
public sealed class RiderInfoTabRequest : PopupDescriptor
{
    public int spare;

    public override object[] GetArguments()
    {
        return new object[0];
    }

    public override void Init()
    {
        Init(RiderInfoPopupRequest.PrefabPath, RiderInfoPopupRequest.ObjectName);
        spare = 1;
    }
}
