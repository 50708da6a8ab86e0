using System;
using System.Collections;
using System.Collections.Generic;
using OrvexEngine;
using WyndleUtils;

// The game's side of in-app purchasing: starts the payment service, turns
// owned vouchers into grant events, consumes consumables once, runs one
// purchase at a time under a time limit and shows each result in a popup.
// A load step queued after the loader's steps.
public partial class StoreListener : SingletonBehaviour<StoreListener>, ILoadable
{
    public const string GrantEvent = "StoreGrant";
    public const string NoConnectionEvent = "StoreNoConnection";
    public const string StoreIdleEvent = "StoreIdle";
    public const string PurchaseFailedEvent = "StorePurchaseFailed";
    public const string PurchaseCancelledEvent = "StorePurchaseCancelled";
    public const string SuccessKey = "store_purchase_success";
    public const string FailureKey = "store_purchase_failed";
    public const string CancelledKey = "store_purchase_cancelled";
    public const string FurtherFailureKey = "store_purchase_error";
    public const string NotEnabledKey = "store_not_enabled";
    public const string NotSupportedKey = "store_not_supported";
    public const string NotInitializedKey = "store_not_initialized";
    public const string RestoreFailedKey = "store_restore_failed";
    public const string RestoreDoneKey = "store_restore_done";

    public static IStoreCloud Cloud = new HalveryStoreCloud();
    public static Func<bool> NetworkReachable =
        () => Application.internetReachability != NetworkReachability.NotReachable;
    // The connectivity check: (limit, on success, on failure).
    public static Func<float, ConnectivityCallback, ConnectivityCallback, IEnumerator> ConnectivityCheck =
        TimedRoutineFactory.Create;
    // Localised text by key, and the message popup of the screens.
    public static Func<string, string> Localize = key =>
        LocalizationStringTable.Instance != null ? LocalizationStringTable.Instance.GetString(key) : key;
    public static Action<string> ShowPopup = ShowMessagePopup;

    public string paymentConfig = string.Empty;
    public float purchaseTimeout = 5.0f;

    List<HalveryPayment.Product> products = new List<HalveryPayment.Product>();
    string pendingProductId = string.Empty;
    readonly List<string> grantedProductIds = new List<string>();
    readonly List<string> consumedVoucherIds = new List<string>();
    string lastPurchaseText = string.Empty;
    LoadResponse loadResponse;
    bool ready;
    bool initDone;
    bool purchasing;
    bool initFailed;
    bool firstFetch = true;
    bool restoring;
    bool restoreRequested;
    bool subscribed;

    static readonly string Channel = LogChannel.Store.ToString();

    public bool IsPurchasing() { return purchasing; }
    public bool HasInitResult() { return initDone || initFailed; }
    public string PendingProductId { get { return pendingProductId; } }
    public string LastPurchaseText { get { return lastPurchaseText; } }
    public List<HalveryPayment.Product> Products { get { return products; } }

    public bool CanPurchase()
    {
        return NetworkReachable() && Cloud.IsInitialized() && Cloud.IsEnabled() && Cloud.IsSupported();
    }

    // True when the player holds no voucher for the product.
    public static bool IsVoucherConsumable(string productId)
    {
        foreach (HalveryPayment.Voucher voucher in Cloud.GetVouchers())
            if (voucher.productId == productId)
                return voucher.isConsumable;
        return true;
    }

    public static List<string> GetOwnedNonConsumableIds()
    {
        var ids = new List<string>();
        foreach (HalveryPayment.Voucher voucher in Cloud.GetVouchers())
            if (!voucher.isConsumable)
                ids.Add(voucher.productId);
        return ids;
    }

    public LoadResponse GetLoadResponse() { return loadResponse; }

    public void SetLoadResponse(bool done, bool succeeded, string message)
    {
        loadResponse = new LoadResponse(done, succeeded, message);
    }

    public IEnumerator LoadRoutine()
    {
        return StoreLoadStep();
    }

    IEnumerator StoreLoadStep()
    {
        if (!NetworkReachable())
        {
            initFailed = true;
            SetLoadResponse(true, false, string.Empty);
            yield break;
        }
        Subscribe();
        initFailed = false;
        if (!Cloud.Initialize(paymentConfig))
        {
            string message = "Store: the payment service did not start with " + paymentConfig;
            WyndleLog.LogError(message, Channel);
            SetLoadResponse(true, false, message);
            yield break;
        }
        // An initialisation error ends the step too: the routines queued
        // after it would otherwise never start.
        while (!ready && !initFailed)
            yield return null;
        SetLoadResponse(true, ready, string.Empty);
    }

    public void Subscribe()
    {
        if (subscribed)
            return;
        subscribed = true;
        HalveryPayment.InitSucceeded += OnInitSucceeded;
        HalveryPayment.InitFailed += OnInitFailed;
        HalveryPayment.InitProgress += OnInitProgress;
        HalveryPayment.RestoreSucceeded += OnRestoreSucceeded;
        HalveryPayment.RestoreProgress += OnRestoreProgress;
        HalveryPayment.RestoreFailed += OnRestoreFailed;
        HalveryPayment.PurchaseSucceeded += OnPurchaseResult;
        HalveryPayment.PurchaseProgress += OnPurchaseProgress;
        HalveryPayment.PurchaseFailed += OnPurchaseError;
        HalveryPayment.FetchSucceeded += OnFetchSucceeded;
        HalveryPayment.FetchFailed += OnFetchFailed;
        HalveryPayment.ConsumeSucceeded += OnConsumed;
        HalveryPayment.ConsumeFailed += OnConsumeFailed;
    }

    public void Unsubscribe()
    {
        if (!subscribed)
            return;
        subscribed = false;
        HalveryPayment.InitSucceeded -= OnInitSucceeded;
        HalveryPayment.InitFailed -= OnInitFailed;
        HalveryPayment.InitProgress -= OnInitProgress;
        HalveryPayment.RestoreSucceeded -= OnRestoreSucceeded;
        HalveryPayment.RestoreProgress -= OnRestoreProgress;
        HalveryPayment.RestoreFailed -= OnRestoreFailed;
        HalveryPayment.PurchaseSucceeded -= OnPurchaseResult;
        HalveryPayment.PurchaseProgress -= OnPurchaseProgress;
        HalveryPayment.PurchaseFailed -= OnPurchaseError;
        HalveryPayment.FetchSucceeded -= OnFetchSucceeded;
        HalveryPayment.FetchFailed -= OnFetchFailed;
        HalveryPayment.ConsumeSucceeded -= OnConsumed;
        HalveryPayment.ConsumeFailed -= OnConsumeFailed;
    }

    public void OnInitSucceeded(string text)
    {
        WyndleLog.Log("Store: initialised", Channel);
        initFailed = false;
        initDone = true;
        ready = true;
        products = Cloud.GetProducts() ?? new List<HalveryPayment.Product>();
        foreach (HalveryPayment.Product product in products)
            WyndleLog.Log("Store: product " + product.productId + " " + product.name + " " + product.price, Channel);
        restoring = false;
        Cloud.Fetch();
    }

    public void OnInitFailed(HalveryPayment.ErrorStatus code, string text)
    {
        initFailed = true;
        initDone = false;
        WyndleLog.Log("Store: initialisation failed, " + code + ": " + text, Channel);
    }

    public void OnInitProgress(HalveryPayment.Purchase purchase)
    {
        initFailed = false;
    }

    public void OnRestoreSucceeded(string text)
    {
        WyndleLog.Log("Store: restored", Channel);
        restoring = true;
        Cloud.Fetch();
        restoreRequested = false;
    }

    public void OnRestoreProgress(HalveryPayment.Purchase purchase)
    {
        lastPurchaseText = purchase.statusString;
    }

    public void OnRestoreFailed(HalveryPayment.ErrorStatus code, string text)
    {
        WyndleLog.Log("Store: restore failed, " + code + ": " + text, Channel);
        EventBus.Broadcast(StoreIdleEvent);
        ShowPopup(Localize(RestoreFailedKey));
        restoreRequested = false;
    }

    public void OnPurchaseResult(HalveryPayment.Purchase purchase)
    {
        HandlePurchase(purchase, "result", true);
    }

    public void OnPurchaseProgress(HalveryPayment.Purchase purchase)
    {
        HandlePurchase(purchase, "progress", false);
    }

    // A purchase the service ends through its error event ends as failed:
    // otherwise it would stay pending and block every later purchase.
    // The service also reports a cancel or failure it ended with a final
    // status through this event: with no purchase pending any more it was
    // answered already, and a second popup would tell the player twice.
    public void OnPurchaseError(HalveryPayment.ErrorStatus code, HalveryPayment.Purchase purchase)
    {
        WyndleLog.Log("Store: purchase error " + code + " for " + purchase.productId, Channel);
        if (string.IsNullOrEmpty(pendingProductId))
            return;
        string product = string.IsNullOrEmpty(purchase.productId) ? pendingProductId : purchase.productId;
        StartCoroutine(ShowResult(1, product, string.Empty));
        ReportPurchase(AnalyticsEventTracker.PurchaseFailedEvent, product);
        pendingProductId = string.Empty;
        purchasing = false;
    }

    // The purchase as the analytics tracker reads it: product, store,
    // quantity, price text and reference price.
    void ReportPurchase(string eventName, string productId)
    {
        string price = string.Empty, referencePrice = string.Empty;
        foreach (HalveryPayment.Product product in products)
        {
            if (product.productId == productId)
            {
                price = product.price ?? string.Empty;
                referencePrice = product.referencePrice ?? string.Empty;
                break;
            }
        }
        EventBus.Broadcast(eventName, productId, Cloud.GetCurrentProvider() ?? string.Empty, 1, price, referencePrice);
    }

    // Receipts and transaction ids are never logged. Only the result is
    // reported to analytics: the progress event may carry the same status.
    void HandlePurchase(HalveryPayment.Purchase purchase, string kind, bool report)
    {
        int status = (int)purchase.status;
        WyndleLog.Log("Store: purchase " + kind + " " + purchase.productId + " status " + status, Channel);
        switch (status)
        {
            case 0:
                restoring = false;
                Cloud.Fetch();
                lastPurchaseText = purchase.statusString;
                if (report)
                    ReportPurchase(AnalyticsEventTracker.PurchaseMadeEvent, purchase.productId);
                break;
            case 1:
            case 2:
            case 6:
                StartCoroutine(ShowResult(status, purchase.productId, string.Empty));
                if (report)
                    ReportPurchase(AnalyticsEventTracker.PurchaseFailedEvent, purchase.productId);
                break;
            default:
                return;
        }
        pendingProductId = string.Empty;
        purchasing = false;
    }

    public void OnFetchSucceeded(string text)
    {
        foreach (HalveryPayment.Voucher voucher in Cloud.GetVouchers())
        {
            if (consumedVoucherIds.Contains(voucher.voucherId))
                continue;
            WyndleLog.Log("Store: voucher " + voucher.voucherId + " for " + voucher.productId, Channel);
            // A consumable granted on an earlier run whose consumption did
            // not reach the service is only consumed again.
            bool grantedBefore = voucher.isConsumable && GrantedVouchers.Contains(voucher.voucherId);
            if (grantedBefore)
                WyndleLog.Log("Store: voucher " + voucher.voucherId + " was granted before; consumed again", Channel);
            else if (firstFetch || restoring || grantedProductIds.Contains(voucher.productId))
                EventBus.Broadcast(GrantEvent, voucher.productId); // restored ones: the restore's popup follows
            else
                StartCoroutine(ShowResult(0, voucher.productId, string.Empty));
            if (!voucher.isConsumable && !grantedProductIds.Contains(voucher.productId))
                grantedProductIds.Add(voucher.productId);
            if (voucher.isConsumable)
            {
                consumedVoucherIds.Add(voucher.voucherId);
                GrantedVouchers.Record(voucher.voucherId);
                Cloud.ConsumeVoucher(voucher.voucherId);
            }
        }
        if (restoring)
        {
            StartCoroutine(RestoreDone());
            restoring = false;
        }
        firstFetch = false;
    }

    IEnumerator RestoreDone()
    {
        EventBus.Broadcast(StoreIdleEvent);
        yield return null;
        ShowPopup(Localize(RestoreDoneKey));
    }

    public void OnFetchFailed(HalveryPayment.ErrorStatus code, string text)
    {
        WyndleLog.Log("Store: voucher fetch failed, " + code + ": " + text, Channel);
        StartCoroutine(ShowResult(6, string.Empty, string.Empty));
    }

    public void OnConsumed(string text)
    {
        WyndleLog.Log("Store: voucher consumed", Channel);
    }

    public void OnConsumeFailed(HalveryPayment.ErrorStatus code, string text)
    {
        WyndleLog.Log("Store: voucher consumption failed, " + code + ": " + text, Channel);
    }

    public void Purchase(string productId)
    {
        if (!NetworkReachable())
        {
            EventBus.Broadcast(NoConnectionEvent, productId);
            return;
        }
        if (!string.IsNullOrEmpty(pendingProductId))
            return;
        purchasing = true;
        pendingProductId = productId;
        if (CanPurchase())
        {
            StartCoroutine(ConnectivityCheck(purchaseTimeout, OnPurchaseConnection, () => Cancel(string.Empty)));
            return;
        }
        string reason = !Cloud.IsEnabled() ? NotEnabledKey : !Cloud.IsSupported() ? NotSupportedKey : NotInitializedKey;
        Cancel(Localize(reason));
    }

    void OnPurchaseConnection()
    {
        if (!Cloud.PurchaseProduct(pendingProductId))
            Cancel(string.Empty);
        purchasing = false;
    }

    void Cancel(string reason)
    {
        StartCoroutine(ShowResult(1, pendingProductId, reason));
        ReportPurchase(AnalyticsEventTracker.PurchaseFailedEvent, pendingProductId);
        pendingProductId = string.Empty;
        purchasing = false;
    }

    // A restore the store cannot start (before its start-up has ended, say)
    // ends as a failed one: its message shows and a later press asks again.
    public void RestorePurchases()
    {
        if (restoreRequested)
            return;
        restoreRequested = true;
        if (!Cloud.Restore())
            OnRestoreFailed(HalveryPayment.ErrorStatus.NotInitialized, "the store could not start a restore");
    }

    public IEnumerator ShowResult(int status, string productId, string message)
    {
        EventBus.Broadcast(StoreIdleEvent, true);
        yield return null;
        if (string.IsNullOrEmpty(message))
            message = Localize(ResultKey(status));
        ShowPopup(message);
        if (status == 0)
            EventBus.Broadcast(GrantEvent, productId);
        else if (status == 1)
            EventBus.Broadcast(PurchaseFailedEvent, productId);
        else if (status == 2 || status == 6)
            EventBus.Broadcast(PurchaseCancelledEvent, productId);
    }

    static string ResultKey(int status)
    {
        switch (status)
        {
            case 0: return SuccessKey;
            case 1: return FailureKey;
            case 2: return CancelledKey;
            case 6: return FurtherFailureKey;
            default: return NotEnabledKey;
        }
    }

    public override void OnDestroy()
    {
        Unsubscribe();
        base.OnDestroy();
    }

    // The result in the screens' message popup, and in the log; before the
    // menu's popup manager exists only in the log.
    static void ShowMessagePopup(string text)
    {
        Debug.Log("Store: " + text);
        if (PopupManager.Exists)
            ScreenPopups.Open(ScreenPopups.Message(text));
    }
}
