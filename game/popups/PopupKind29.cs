using OrvexEngine;

public sealed class PopupKind29 : PopupDescriptor
{
    public object first;
    public object second;
    public bool flag;

    public PopupKind29(object first, object second, bool flag)
    {
        this.first = first;
        this.second = second;
        this.flag = flag;
    }

    public override object[] GetArguments()
    {
        return new object[] { first, second, flag };
    }

    public override void Init()
    {
        Init("Popups/PopupKind29", "ItemOffer");
    }
}
