using OrvexEngine;

public sealed class PopupKind04 : PopupDescriptor
{
    public int first;
    public int second;

    public PopupKind04(int first, int second)
    {
        this.first = first;
        this.second = second;
    }

    public override object[] GetArguments()
    {
        return new object[] { FormatNumber(first), FormatNumber(second) };
    }

    public override void Init()
    {
        Init("Popups/PopupKind04", "PopupKind04");
    }
}
