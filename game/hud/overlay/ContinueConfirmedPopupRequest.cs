// The popup shown once the race goes on after a continue.
public sealed class ContinueConfirmedPopupRequest : PopupDescriptor
{
    public override void Init()
    {
        Init("Popups/ContinueConfirmed", "ContinueConfirmed");
    }
}
