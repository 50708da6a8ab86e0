// Opens the rider choice for a rider (the one shown) and the rider the
// choice leads on to, when there is one.
public sealed class RiderChoicePopupRequest : PopupDescriptor
{
    public readonly object shown;
    public readonly object target;

    public RiderChoicePopupRequest(object shown, object target)
    {
        this.shown = shown;
        this.target = target;
    }

    public override object[] GetArguments()
    {
        return new[] { shown, target };
    }

    public override void Init()
    {
        Init("Popups/RiderChoice", "RiderChoice");
    }
}
