using System.Collections;
using System.Collections.Generic;
using OrvexEngine;

// The item choice of a track object: one card per offered item of the first
// table; choosing makes it the selected item with the variant last chosen
// for it; a locked item can be unlocked by video or bought.
// Arguments: [track object].
public class ItemChoicePopup : MenuPanel
{
    public const string CloseRequestEvent = "PopupCloseRequest";
    // [null, string]
    public const string ChoiceOpenedEvent = "ItemChoiceOpened";
    public const string ChoiceOpenedText = "item_choice";
    // [string item id, string variant id], as the rest of the game announces a selection.
    public const string SelectionChangedEvent = "SelectionChanged";
    public const string IconPrefix = "Icons/TrackObjects/";
    public const string CollectionA = "Badges/ChoiceFront";
    public const string CollectionB = "Badges/ChoiceBack";
    public const string ChosenLogText = "Item choice: selected ";
    public const string KeptLogText = "Item choice: still locked, selected again ";

    public static readonly Dictionary<string, string> chosenVariants = new Dictionary<string, string>();

    public ToolkitSprite icon;
    public TrackObject trackObject;
    public string pendingItemId = string.Empty;
    public GameObject frontObject;
    public GameObject backObject;
    public UIItem firstButton;
    public UIItem secondButton;
    public ToolkitSprite firstBadge;
    public ToolkitSprite secondBadge;
    public bool layoutFlag = true;

    public override void SetArguments(EventPayload arguments)
    {
        trackObject = (TrackObject)Argument(arguments, 0);
        EventBus.AddListener(CloseRequestEvent, this, p => Close(new EventPayload(new object[0])));
        FillChosenVariants();
        if (trackObject != null)
        {
            if (PopupServices.ChoiceCards != null)
                PopupServices.ChoiceCards.Show(trackObject, ChooseItem, WatchVideoFor, BuyItem);
            else
                Debug.LogError("ItemChoicePopup: no choice cards to show " + trackObject.id);
            if (icon != null)
                LocalizedSprite.LoadSpriteCollection(icon, IconPrefix + trackObject.id, false);
        }
        if (firstButton != null)
            firstButton.onClick += b => SelectFirst();
        if (secondButton != null)
            secondButton.onClick += b => SelectSecond();
        EventBus.Broadcast(ChoiceOpenedEvent, null, ChoiceOpenedText);
    }

    public static void FillChosenVariants()
    {
        foreach (OwnedItemRecord record in SaveManager.Data.ownedItems[0])
            if (record.id != null && record.selectedVariant != null)
                chosenVariants[record.id] = record.selectedVariant;
    }

    public static string GetVariantFor(string itemId)
    {
        string variant;
        if (itemId != null && chosenVariants.TryGetValue(itemId, out variant))
            return variant;
        DefinitionEntry record = GameDataTables.Instance.TryGetEntry(0, itemId);
        return record != null ? record.FirstVariantId : null;
    }

    public void SelectFirst()
    {
        layoutFlag = false;
        ShowLayout();
    }

    public void SelectSecond()
    {
        layoutFlag = true;
        ShowLayout();
    }

    public void ShowLayout()
    {
        if (trackObject != null && trackObject.AreAllItemsOwned())
        {
            layoutFlag = true;
            SetShown(backObject, false);
            SetShown(firstButton, false);
            SetShown(secondButton, false);
        }
        if (firstBadge != null)
            LocalizedSprite.LoadSpriteCollection(firstBadge, layoutFlag ? CollectionA : CollectionB, false);
        if (secondBadge != null)
            LocalizedSprite.LoadSpriteCollection(secondBadge, layoutFlag ? CollectionB : CollectionA, false);
        SetDepth(secondButton, layoutFlag ? -0.4f : -0.3f);
        SetDepth(secondBadge, layoutFlag ? -0.3f : -0.4f);
        if (frontObject != null)
            frontObject.SetActive(layoutFlag);
        if (backObject != null)
            backObject.SetActive(!layoutFlag);
    }

    static void SetDepth(Component part, float z)
    {
        if (part == null)
            return;
        Vector3 at = part.transform.localPosition;
        part.transform.localPosition = new Vector3(at.x, at.y, z);
    }

    public void ChooseItem(string itemId)
    {
        PlayerSaveData data = SaveManager.Data;
        string before = data.GetSelectedItemId(0);
        OwnedItemRecord beforeRecord = data.GetSelectedItem(0);
        string beforeVariant = beforeRecord != null ? beforeRecord.selectedVariant : null;
        string variant = GetVariantFor(itemId);
        data.SetSelectedItemId(0, itemId);
        OwnedItemRecord selected = data.GetSelectedItem(0);
        if (selected != null)
            selected.selectedVariant = variant;
        SaveManager.Save();
        EventBus.Broadcast(SelectionChangedEvent, itemId, variant);
        Debug.Log(ChosenLogText + data.GetSelectedItemId(0));
        if (data.IsSelectedItemUnlocked(0))
            Close(new EventPayload(new object[] { AcceptResult }));
        else if (PopupManager.Instance != null)
            PopupManager.Instance.StartCoroutine(OfferLocked(before, beforeVariant));
    }

    // The locked item's popup offers it; closed with the item still locked,
    // the item selected before is selected again, so the player never rides
    // (or is asked to own first) a rider he only looked at. Run on the
    // manager: the choice may close before the popup over it does.
    static IEnumerator OfferLocked(string before, string beforeVariant)
    {
        PlayerSaveData data = SaveManager.Data;
        yield return PopupManager.Instance.Show(new PopupKind19(ContentKind.FirstTableItem, data.GetSelectedItemId(0)));
        data = SaveManager.Data;
        if (data.IsSelectedItemUnlocked(0) || string.IsNullOrEmpty(before))
            yield break;
        data.SetSelectedItemId(0, before);
        OwnedItemRecord record = data.GetSelectedItem(0);
        if (record != null && beforeVariant != null)
            record.selectedVariant = beforeVariant;
        SaveManager.Save();
        EventBus.Broadcast(SelectionChangedEvent, before, record != null ? record.selectedVariant : beforeVariant);
        Debug.Log(KeptLogText + before);
    }

    public void WatchVideoFor(string itemId)
    {
        pendingItemId = itemId;
        OfferFlows.RequestVideo(() => StartCoroutine(GrantPending()), OnVideoFailed);
    }

    public void BuyItem(string itemId)
    {
        pendingItemId = itemId;
        StartCoroutine(GrantPending());
    }

    IEnumerator GrantPending()
    {
        OfferFlows.GrantItem(pendingItemId);
        if (PopupManager.Instance != null)
            yield return PopupManager.Instance.Show(new PopupKind24(ContentKind.FirstTableItem, pendingItemId));
        ChooseItem(pendingItemId);
    }

    public void OnVideoFailed()
    {
        if (PopupManager.Instance != null)
            PopupManager.Instance.Show(new PopupKind23());
    }

    public override void Close(EventPayload result)
    {
        if (IsAccept(result))
            accepted = true;
        else
            dismissed = true;
    }

    public override void OnDestroy()
    {
        EventBus.RemoveListenersOf(this);
        OfferFlows.DropVideoCallbacks();
        base.OnDestroy();
    }
}
