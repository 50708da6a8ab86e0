// Opens the unlock notice panel (also known as PopupKind31).
public sealed class UnlockNoticeDescriptor : PopupDescriptor
{
    public object definition;
    public UnlockNoticeKind kind;

    public UnlockNoticeDescriptor(UnlockNoticeKind kind)
    {
        this.kind = kind;
    }

    public UnlockNoticeDescriptor(UnlockNoticeKind kind, object definition)
    {
        this.kind = kind;
        this.definition = definition;
    }

    public override object[] GetArguments()
    {
        return new object[] { kind, definition };
    }

    public override void Init()
    {
        Init("Popups/UnlockNotice", "UnlockNotice");
    }
}
