using OrvexEngine;

public sealed class PopupKind26 : PopupDescriptor
{
    public object value;

    public PopupKind26(object value)
    {
        this.value = value;
    }

    public override object[] GetArguments()
    {
        return new object[] { value };
    }

    public override void Init()
    {
        Init("Popups/PopupKind26", "PopupKind26");
    }
}
