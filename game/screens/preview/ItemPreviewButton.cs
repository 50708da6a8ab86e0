using System;
using System.Collections;
using OrvexEngine;

// The icon of the player's selected board; pressing it opens the item
// preview over the menu. Its content waits for the shop's data, and its
// busy marker shows from the press until the preview has closed.
public class ItemPreviewButton : BaseBehaviour
{
    // [bool covered]
    public const string MenuPopupEvent = "MenuPopup";
    public const string MenuCoveredEvent = "MenuCovered";
    public const string MenuUncoveredEvent = "MenuUncovered";

    // The shop's data has been read; tests replace it.
    public static Func<bool> ShopReady = () => ShopPurchasableManager.Instance.GetLoadResponse().done;

    public UIItem button;
    public GameObject busyMarker;
    public GameObject content;
    public ToolkitSprite icon;

    public override void Start()
    {
        base.Start();
        RefreshIcon();
        HideBusyMarker();
        if (button != null)
            button.onClick += OnClicked;
        EventBus.AddListener(ItemPreviewPanel.ClosedEvent, this, p => HideBusyMarker());
        if (!ShopReady())
        {
            ShowBusyMarker();
            if (content != null)
                content.SetActive(false);
            StartCoroutine(WaitForShopReady());
        }
    }

    public override void OnDestroy()
    {
        EventBus.RemoveListenersOf(this);
        base.OnDestroy();
    }

    public void RefreshIcon()
    {
        string id = SaveManager.Data.GetSelectedItemId(ItemPreviewPopupRequest.ItemTable);
        if (icon != null && !string.IsNullOrEmpty(id))
            icon.SetSprite(id);
    }

    public void HideBusyMarker()
    {
        if (busyMarker != null)
            busyMarker.SetActive(false);
    }

    public void ShowBusyMarker()
    {
        if (busyMarker != null)
            busyMarker.SetActive(true);
    }

    public void OnClicked(UIItem clicked)
    {
        StartCoroutine(OpenPreview());
        ShowBusyMarker();
    }

    IEnumerator WaitForShopReady()
    {
        while (!ShopReady())
            yield return new WaitForEndOfFrame();
        HideBusyMarker();
        if (content != null)
            content.SetActive(true);
    }

    static IEnumerator OpenPreview()
    {
        EventBus.Broadcast(MenuPopupEvent, true);
        EventBus.Broadcast(MenuCoveredEvent);
        var request = new ItemPreviewPopupRequest(SaveManager.Data.GetSelectedItemId(ItemPreviewPopupRequest.ItemTable));
        yield return ScreenPopups.ShowAfterClosing(request, PopupManager.panelKindsToClose);
        EventBus.Broadcast(MenuUncoveredEvent);
        EventBus.Broadcast(MenuPopupEvent, false);
    }
}
