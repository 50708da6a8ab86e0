// A plain menu panel the tab bar's second tab opens.
public sealed class MenuPanelRequestD : PopupDescriptor
{
    public override void Init()
    {
        Init("Popups/MenuPanelD", "MenuPanelD");
    }
}
