using OrvexEngine;

public sealed class PopupKind24 : PopupDescriptor
{
    public System.Enum kind;
    public object item;

    public PopupKind24(System.Enum kind, object item)
    {
        this.kind = kind;
        this.item = item;
    }

    public override object[] GetArguments()
    {
        return new object[] { item, kind };
    }

    public override void Init()
    {
        Init("Popups/PopupKind24", "PopupKind24");
    }
}
