// Opens the notice panel on its second page; it takes no arguments.
public sealed class NoticePopupRequest : PopupDescriptor
{
    public int spare;

    public override void Init()
    {
        Init("Popups/NoticePanel", "NoticePanel");
        spare = 1;
    }
}
