using System.Collections;
using System.Collections.Generic;
using OrvexEngine;

// Answers a purchase the player could not make: how much currency is
// missing, with the shop's currency section on offer, or a generic error;
// and ends the store purchase of the currency pack it waits for when the
// store answers that it failed.
public partial class PurchaseCoordinator : SingletonBehaviour<PurchaseCoordinator>
{
    public enum PurchaseFailureReason
    {
        NotEnoughFirst = 0,
        NotEnoughSecond = 1,
        NoMessage = 2,
        Error = 3,
    }

    public const string NotEnoughFirstKey = "purchase_short_first";
    public const string NotEnoughSecondKey = "purchase_short_second";
    public const string GenericErrorKey = "purchase_error";
    // Written "{amount}" in the text: the string table adds the braces.
    public const string ShortfallPlaceholder = "amount";
    public const string ErrorPrefix = "Purchase failed: ";
    public const string StoreErrorPrefix = "Store purchase failed: ";
    // [bool]
    public const string PanelsRefreshEvent = "PanelsRefresh";
    public const int StorePurchaseRunning = 3;
    public const int StorePurchaseEnded = 1;

    public string pendingProductId = string.Empty;
    public int purchaseState = StorePurchaseEnded;
    // The packs open over the screen that asked for them, so the shop's close
    // returns there (stacked in front of it, not at the replacing depth behind
    // it); a shop already open (a shortfall inside it) shows its own packs
    // instead, or, showing its offers alone, gives way.
    public static readonly string[] ShopPanelsToClose = { typeof(ShopScreen).Name };
    // The tags whose shortfall question is open.
    readonly List<PriceTag> askingFor = new List<PriceTag>();

    public override void Awake()
    {
        base.Awake();
        EventBus.AddListener(StoreListener.PurchaseFailedEvent, this, OnStorePurchaseFailed);
        ListenToStorePurchases();
    }

    public override void OnDestroy()
    {
        EventBus.RemoveListenersOf(this);
        base.OnDestroy();
    }

    // The shortfall event of a price tag, as the screens subscribe it. A tag
    // that two handlers answer (the shop's and its confirmation's) asks once.
    public static void ReportShortfall(PriceTag tag, bool secondShort)
    {
        if (!Exists || (tag != null && Instance.askingFor.Contains(tag)))
            return;
        Instance.OnPurchaseFailed(tag, secondShort ? PurchaseFailureReason.NotEnoughSecond : PurchaseFailureReason.NotEnoughFirst);
    }

    public void OnPurchaseFailed(PriceTag tag, PurchaseFailureReason reason)
    {
        StartCoroutine(HandlePurchaseFailure(tag, reason));
    }

    public static string Localize(string key)
    {
        return LocalizationStringTable.Instance.GetString(key);
    }

    // Shown even when the balance covers the price by now.
    public static string ShortfallText(string key, int shortfall)
    {
        var replacements = new Dictionary<string, string>();
        replacements[ShortfallPlaceholder] = PlayerNumbers.Whole(shortfall);
        return LocalizationStringTable.Instance.GetStringWithReplacements(key, replacements);
    }

    public IEnumerator HandlePurchaseFailure(PriceTag tag, PurchaseFailureReason reason)
    {
        string message = string.Empty;
        bool offer = false;
        int currency = 0;
        Cost cost = tag != null ? tag.cost : null;
        PlayerSaveData data = SaveManager.Data;
        switch (reason)
        {
            case PurchaseFailureReason.NotEnoughFirst:
                message = ShortfallText(NotEnoughFirstKey, (cost != null ? cost.firstAmount : 0) - data.counterA);
                offer = true;
                break;
            case PurchaseFailureReason.NotEnoughSecond:
                message = ShortfallText(NotEnoughSecondKey, (cost != null ? cost.GetDiscountedAmount() : 0) - data.counterB);
                offer = true;
                currency = 1;
                break;
            case PurchaseFailureReason.Error:
                Debug.LogError(ErrorPrefix + StackTraceUtility.ExtractStackTrace());
                message = Localize(GenericErrorKey);
                break;
        }
        if (string.IsNullOrEmpty(message))
            yield break;
        if (!offer)
        {
            yield return Show(ScreenPopups.Message(message));
            yield break;
        }
        PopupDescriptor confirm = ScreenPopups.Confirm(string.Empty, message);
        askingFor.Add(tag);
        try
        {
            yield return Show(confirm);
        }
        finally
        {
            askingFor.Remove(tag);
        }
        if (confirm.result != 1)
            yield break;
        ShopScreen.RequestCurrencySection(currency);
        ShopScreen open = ShopScreen.Current;
        if (open != null && open.ScrollToSectionInPlace())
            yield break;
        if (PopupManager.Exists)
            yield return PopupManager.Instance.ShowAfterBroadcasts(PurchaseRequests.Shop(), ShopPanelsToClose);
    }

    static Coroutine Show(PopupDescriptor request)
    {
        return PopupManager.Exists ? PopupManager.Instance.Show(request) : null;
    }

    void OnStorePurchaseFailed(EventPayload payload)
    {
        // Without a pending pack the event is another store answer's (a failed
        // voucher fetch ends with an empty product id): the listener showed it.
        if (string.IsNullOrEmpty(pendingProductId) || payload.Get<string>(0) != pendingProductId)
            return;
        EventBus.Broadcast(PanelsRefreshEvent, true);
        StartCoroutine(ShowStoreError());
    }

    // The store listener has put the store's answer (failed, cancelled or
    // refused) in front of the player already: a second message would only
    // hide it under the same words. A purchase the player cancelled or the
    // store refused is expected, so it is an information line, not an error.
    public IEnumerator ShowStoreError()
    {
        Debug.Log(StoreErrorPrefix + pendingProductId + "; the store's answer is shown");
        pendingProductId = string.Empty;
        purchaseState = StorePurchaseEnded;
        yield break;
    }
}
