using System.Collections;
using OrvexEngine;

// The smaller panel before a race: the definition, the selected rider's
// portrait, a start button and a shop button. Starting accepts the popup,
// after the screen's closing transition unless the definition's intro is due.
public sealed class RaceStartPanel : MenuSubPanel
{
    public const string PortraitPrefix = "Portraits/";
    public const string ShopSection = "riders";
    public const string TutorialHighlightEvent = "TutorialHighlight";
    public const string StartHintKey = "hint_start_race";
    public const string PointsPopupEvent = "PointsPopupShown";
    public static readonly string[] TutorialMissionIds = { "tutorial_first_race", "tutorial_second_race" };

    public UIItem startButton, shopButton;
    // A toolkit sprite with a texture.
    public Component portrait;
    public ContentDefinition definition;
    public LocalizedTemplateText riderImage;
    public bool refreshed;

    // Portraits already named as missing: the panel opens before every race.
    static readonly System.Collections.Generic.HashSet<string> missingPortraits =
        new System.Collections.Generic.HashSet<string>();

    static IBriefingServices Services
    {
        get { return BriefingServices.Current; }
    }

    public override void SetArguments(EventPayload arguments)
    {
        definition = Argument(arguments, 0) as ContentDefinition;
        if (startButton != null)
            startButton.onClick = OnStartClicked;
        EventBus.AddListener(RaceBriefingPanel.MapRefreshEvent, this, p => refreshed = true);
        ShowRider(SaveManager.Data.selectedItemIds[0]);
        if (shopButton != null)
            shopButton.onClick = OnShopClicked;
        GeneralMissionManager missions = GeneralMissionManager.Exists ? GeneralMissionManager.Instance : null;
        if (missions != null && startButton != null && System.Array.IndexOf(TutorialMissionIds, missions.CurrentGroupId) >= 0)
            EventBus.Broadcast(TutorialHighlightEvent, startButton.gameObject, StartHintKey);
    }

    void ShowRider(string riderId)
    {
        string portraitName = Services != null ? Services.RiderPortraitName(riderId) : null;
        var textured = portrait as ITextureSprite;
        if (textured != null && portraitName != null)
        {
            var texture = Resources.Load(PortraitPrefix + portraitName) as Texture;
            if (texture == null)
            {
                if (missingPortraits.Add(portraitName))
                    Debug.LogError("RaceStartPanel: no portrait at " + PortraitPrefix + portraitName);
            }
            else
            {
                textured.SpriteTexture = texture;
                textured.Build();
            }
        }
        if (riderImage != null && portraitName != null)
            riderImage.SetKey(Services.EntryNameKey(0, riderId));
    }

    public void OnStartClicked(UIItem button)
    {
        if (SaveManager.Data.IsSelectedItemUnlocked(0))
            StartCoroutine(ConfirmStart());
        else if (Services != null)
            MapNodeServices.ShowRequest(Services.LockedEntryRequest(0, SaveManager.Data.selectedItemIds[0]));
    }

    public void OnShopClicked(UIItem button)
    {
        PopupDescriptor request = Services != null ? Services.ShopRequest(ShopSection) : null;
        if (request == null)
            Debug.LogError("RaceStartPanel: no shop to open");
        else
            StartCoroutine(ShowShop(request, true));
    }

    // A button message: the points popup, not waited for.
    public void ShowPointsPopup()
    {
        PopupDescriptor request = Services != null ? Services.PointsRequest() : null;
        if (request != null)
            MapNodeServices.ShowRequest(request);
        EventBus.Broadcast(PointsPopupEvent);
    }

    public override void OnDestroy()
    {
        RaceBriefingPanel.AnnounceClosed(refreshed);
        base.OnDestroy();
    }

    public IEnumerator ConfirmStart()
    {
        if (definition == null || !ContentMapNode.IsIntroDue(definition))
        {
            yield return new WaitForEndOfFrame();
            IMapNodeServices map = MapNodeServices.Current;
            if (map != null)
                yield return StartCoroutine(map.CloseScreen(this));
        }
        Close(new EventPayload(new object[] { AcceptResult }));
    }

    // Closes the open panels first; deep places the shop over them.
    public static IEnumerator ShowShop(PopupDescriptor request, bool deep)
    {
        if (PopupManager.Exists)
            yield return PopupManager.Instance.ShowAfterBroadcast(request, 0f, 0f, 0f, false, null, deep);
    }
}
