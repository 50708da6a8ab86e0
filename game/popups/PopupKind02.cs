using OrvexEngine;

// The popup kinds: each names its prefab and packs its own arguments.

public sealed class PopupKind02 : PopupDescriptor
{
    public object item;

    public PopupKind02(object item)
    {
        this.item = item;
    }

    public override object[] GetArguments()
    {
        return new object[] { item };
    }

    public override void Init()
    {
        Init("Popups/PopupKind02", "PopupKind02");
    }
}
