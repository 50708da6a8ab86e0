using OrvexEngine;

public sealed class PopupKind10 : PopupDescriptor
{
    public object item;

    public PopupKind10(object item)
    {
        this.item = item;
    }

    public override object[] GetArguments()
    {
        return new object[] { item };
    }

    public override void Init()
    {
        Init("Popups/PopupKind10", "PopupKind10");
    }
}
