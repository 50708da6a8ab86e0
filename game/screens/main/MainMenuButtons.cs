using OrvexEngine;

// The main menu's buttons: each opens its panel through the popup manager.
// Some handlers are combined into the button's delegate, some replace it.
public partial class MainMenuScreen
{
    public const float WebLinkProbeSeconds = 5.0f;

    // Once per screen: a handler combined in again at every show would open
    // its panel once more per press.
    public void RegisterButtons()
    {
        if (buttonsRegistered)
            return;
        buttonsRegistered = true;
        Add(optionsButton, b => OpenPanel(MainMenuPanel.Options, true));
        Add(panelAButton, b => OpenPanel(MainMenuPanel.PanelA, true));
        Add(webLinkButton, b => OnWebLinkClicked());
        Add(featuredElement, b => OnFeaturedClicked());
        Add(panelCElement, b => OnPanelCClicked());
        Set(panelBButton, b => OpenPanel(MainMenuPanel.PanelB, true));
        Set(ButtonOf(shopToggle), b => OnShopClicked());
        Set(ButtonOf(panelEToggle), b => OnPanelEClicked());
        Set(panelFElement, b => OpenPanel(MainMenuPanel.PanelF, false));
        // The gift is claimed through ClaimGift; its button does nothing.
        Add(giftButton, b => { });
        Add(panelDButton, b => OpenPanel(MainMenuPanel.PanelD, true));
    }

    static void Add(MenuButton button, System.Action<MenuButton> handler)
    {
        if (button != null)
            button.onFire += handler;
    }

    static void Set(MenuButton button, System.Action<MenuButton> handler)
    {
        if (button != null)
            button.onFire = handler;
    }

    static MenuButton ButtonOf(Component holder)
    {
        if (holder == null)
            return null;
        MenuButton[] buttons = holder.GetComponentsInChildren<MenuButton>(true);
        return buttons.Length > 0 ? buttons[0] : null;
    }

    public Coroutine OpenPanel(MainMenuPanel panel, bool flag)
    {
        LogPanelAsked(panel);
        return StartCoroutine(ShowPanelPopup(Services.PanelRequest(panel), flag));
    }

    static void LogPanelAsked(MainMenuPanel panel)
    {
        Debug.Log("MainMenuScreen: " + panel + " asked for");
    }

    // The tutorial's menu step is the featured button: pressed, its arrow
    // goes with the menu; the menu's next show in tutorial mode puts it back.
    public void OnFeaturedClicked()
    {
        if (tutorialMode)
            EventBus.Broadcast(TutorialPointerRequests.HighlightDismissEvent);
        StartCoroutine(ShowcaseFeatured());
    }

    // The tutorial's arrow on panel C, its next step, goes once pressed.
    public void OnPanelCClicked()
    {
        if (panelCPointed)
        {
            panelCPointed = false;
            EventBus.Broadcast(TutorialPointerRequests.HighlightDismissEvent);
        }
        OpenPanel(MainMenuPanel.PanelC, false);
    }

    // The toggle stays off until the shop-closed event, so the shop cannot
    // be opened twice.
    public void OnShopClicked()
    {
        ShopScreen.RequestedSection = ShopScreen.OffersSection;
        ShopScreen.RequestedOfferIndex = 0;
        OpenPanel(MainMenuPanel.Shop, true);
        if (shopToggle != null)
            shopToggle.Disable(true);
    }

    public void OnPanelEClicked()
    {
        LogPanelAsked(MainMenuPanel.PanelE);
        PopupDescriptor request = Services.PanelRequest(MainMenuPanel.PanelE);
        if (PopupManager.Exists && request != null)
            PopupManager.Instance.ShowAfterBroadcast(request, 0f, 0f, 0f, false, null, true);
        if (panelEToggle != null)
            panelEToggle.Disable(true);
        EventBus.Broadcast(PanelEOpenedEvent);
    }

    public void OnWebLinkClicked()
    {
        StartCoroutine(SuspendTouchBriefly());
        if (Services.InternetReachable)
            StartCoroutine(TimedRoutineFactory.Create(WebLinkProbeSeconds, Services.OpenWebLink, ShowNoConnection));
        else
            ShowNoConnection();
    }

    public void ShowNoConnection()
    {
        StartCoroutine(ShowPanelPopup(Services.MessageRequest(Services.Localize(NoConnectionKey)), false));
    }

    // Invoked by name from scene elements.
    public void OpenSecondaryGroup()
    {
        EventBus.Broadcast(MenuCoveredEvent);
        if (panelEToggle != null)
            panelEToggle.Disable(true);
        MysteryBoxManager.SubmenuOpen = true;
        StartCoroutine(PlayHideSequenceAfter(primaryGroup, 0f));
        StartCoroutine(PlayShowSequenceAfter(secondaryGroup, 0f));
    }

    public void CloseSecondaryGroup()
    {
        EventBus.Broadcast(MenuUncoveredEvent);
        if (panelEToggle != null)
            panelEToggle.Enable(true);
        MysteryBoxManager.SubmenuOpen = false;
        StartCoroutine(PlayHideSequenceAfter(secondaryGroup, 0f));
        StartCoroutine(PlayShowSequenceAfter(primaryGroup, 0f));
    }

    public void EnableSpareButton()
    {
        if (spareToggle != null)
            spareToggle.Enable(true);
    }

    public bool StartFeaturedContent()
    {
        return Services.StartFeaturedContent();
    }
}
