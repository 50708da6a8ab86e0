using OrvexEngine;

public sealed class PopupKind35 : PopupDescriptor
{
    public System.Enum kind;
    public object item;

    public PopupKind35(System.Enum kind, object item)
    {
        this.kind = kind;
        this.item = item;
    }

    public override object[] GetArguments()
    {
        return new object[] { kind, item };
    }

    public override void Init()
    {
        Init("Popups/PopupKind35", "PopupKind35");
    }
}
