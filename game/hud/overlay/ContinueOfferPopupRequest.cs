// The popup that offers to continue the race after a crash.
public sealed class ContinueOfferPopupRequest : PopupDescriptor
{
    public override void Init()
    {
        Init("Popups/ContinueOffer", "ContinueOffer");
    }
}
