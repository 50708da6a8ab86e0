using System.Collections;
using OrvexEngine;

// The store purchase of a currency pack: the coordinator holds the pending
// product while the store listener buys it. The listener's grant ends it
// (the shop's product manager gives the goods); a failure or a cancel ends
// it under the listener's message; without a connection the player is told
// so and nothing is bought.
public partial class PurchaseCoordinator
{
    public const string NoConnectionKey = "store_no_connection";
    public const string StorePurchaseLogPrefix = "Purchase: ";

    void ListenToStorePurchases()
    {
        EventBus.AddListener(StoreListener.PurchaseCancelledEvent, this, OnStorePurchaseFailed);
        EventBus.AddListener(StoreListener.GrantEvent, this, OnStoreGrant);
        EventBus.AddListener(StoreListener.NoConnectionEvent, this, OnStoreNoConnection);
    }

    // The purchase buttons' store path; false when nothing was started.
    public static bool StartStorePurchase(string productId)
    {
        if (!Exists || string.IsNullOrEmpty(productId))
        {
            Debug.LogError(StorePurchaseLogPrefix + "no store purchase without its coordinator and a product");
            return false;
        }
        return Instance.BeginStorePurchase(productId);
    }

    // One store purchase at a time: a tap while one runs buys nothing. The
    // game without its store (offline) takes the no-connection path.
    public bool BeginStorePurchase(string productId)
    {
        if (purchaseState == StorePurchaseRunning || (StoreListener.Exists && !string.IsNullOrEmpty(StoreListener.Instance.PendingProductId)))
        {
            Debug.Log(StorePurchaseLogPrefix + productId + " waits: a store purchase runs");
            return false;
        }
        pendingProductId = productId;
        purchaseState = StorePurchaseRunning;
        Debug.Log(StorePurchaseLogPrefix + "store purchase of " + productId + " started");
        if (!StoreListener.Exists)
        {
            OnStoreNoConnection(new EventPayload(new object[] { productId }));
            return false;
        }
        StoreListener.Instance.Purchase(productId);
        return true;
    }

    void OnStoreGrant(EventPayload payload)
    {
        if (purchaseState != StorePurchaseRunning || !payload.Is<string>(0) || payload.Get<string>(0) != pendingProductId)
            return;
        Debug.Log(StorePurchaseLogPrefix + "store purchase of " + pendingProductId + " granted");
        EventBus.Broadcast(PanelsRefreshEvent, true);
        pendingProductId = string.Empty;
        purchaseState = StorePurchaseEnded;
    }

    void OnStoreNoConnection(EventPayload payload)
    {
        if (!payload.Is<string>(0) || payload.Get<string>(0) != pendingProductId)
            return;
        Debug.Log(StorePurchaseLogPrefix + "no connection to the store for " + pendingProductId);
        pendingProductId = string.Empty;
        purchaseState = StorePurchaseEnded;
        StartCoroutine(ShowNoConnection());
    }

    IEnumerator ShowNoConnection()
    {
        yield return Show(ScreenPopups.Message(Localize(NoConnectionKey)));
    }
}
