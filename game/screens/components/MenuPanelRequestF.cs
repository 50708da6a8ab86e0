// The special-offer popup of the menus.
public sealed class MenuPanelRequestF : PopupDescriptor
{
    public override void Init()
    {
        Init("Popups/SpecialOffer", "SpecialOffer");
    }
}
