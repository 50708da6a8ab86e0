// Tells the player that mystery boxes wait to be opened.
public sealed class RewardNoticeRequest : PopupDescriptor
{
    public override void Init()
    {
        Init("Popups/RewardNotice", "RewardNotice");
    }
}
