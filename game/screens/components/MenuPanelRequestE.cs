// A plain menu panel the tab bar's first tab opens.
public sealed class MenuPanelRequestE : PopupDescriptor
{
    public override void Init()
    {
        Init("Popups/MenuPanelE", "MenuPanelE");
    }
}
