using System;
using System.Collections;
using System.Globalization;
using OrvexEngine;

// A shop panel of one item: its picture and a button that opens the item's
// popup; once that popup has closed the panel closes as accepted.
public class ShopItemSubPanel : MenuSubPanel
{
    public const string SpriteNameFormat = "shop_item_{0}";

    // The item popup's request (the item and an empty text): the rider
    // screen's two-argument request, as the riders button opens it.
    public static Func<object, string, PopupDescriptor> ItemPopupRequest = RiderScreenRequest;

    public GameObject itemGroup;
    public ToolkitSprite itemSprite;
    public UIItem button;
    public ShopItemButtonAction action;
    // The rider the panel promotes from its start, when its opening request
    // names none; a rider the player owns already is nothing new, so the
    // panel closes at once instead.
    public string promotedItemId = string.Empty;

    public static PopupDescriptor RiderScreenRequest(object item, string text)
    {
        return new MenuPopupRequest(RiderMenuButton.RiderScreenPrefab, item, text);
    }

    public override void Start()
    {
        base.Start();
        if (string.IsNullOrEmpty(promotedItemId))
            return;
        if (SaveManager.Data.HasDefaultVariant(0, promotedItemId))
            Close(new EventPayload(new object[] { AcceptResult }));
        else
            SetupItem(promotedItemId);
    }

    public void SetupItem(string itemId)
    {
        action = new ShopItemButtonAction(itemId, this);
        if (itemGroup != null)
            itemGroup.SetActive(true);
        if (itemSprite != null && itemId != null)
        {
            string picture = string.Format(CultureInfo.CurrentCulture, SpriteNameFormat, itemId.ToLower(CultureInfo.CurrentCulture));
            // A missing picture leaves the item blank: say which.
            if (!itemSprite.SetSprite(picture))
                Debug.LogError("ShopItemSubPanel: no picture " + picture + " for " + itemId);
        }
        // Replaces the handler of an earlier set-up: one press, one popup, for this item.
        if (button != null)
            button.onClick = action.Invoke;
    }

    public IEnumerator ShowItemPopup(object argument)
    {
        PopupDescriptor request = ItemPopupRequest != null ? ItemPopupRequest(argument, string.Empty) : null;
        if (request == null)
        {
            Debug.LogError("ShopItemSubPanel: no item popup for " + argument);
            yield break;
        }
        yield return ScreenPopups.Open(request);
        accepted = true;
    }
}
