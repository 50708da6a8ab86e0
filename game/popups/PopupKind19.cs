using OrvexEngine;

public sealed class PopupKind19 : PopupDescriptor
{
    public System.Enum kind;
    public object item;

    public PopupKind19(System.Enum kind, object item)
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
        Init("Popups/PopupKind19", "PopupKind19");
    }
}
