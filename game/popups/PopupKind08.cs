using OrvexEngine;

public sealed class PopupKind08 : PopupDescriptor
{
    public object item;

    public PopupKind08(object item)
    {
        this.item = item;
    }

    public override object[] GetArguments()
    {
        return new object[] { item };
    }

    public override void Init()
    {
        Init("Popups/PopupKind08", "PopupKind08");
    }
}
