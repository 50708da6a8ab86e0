using System.Collections;
using OrvexEngine;
using WyndleUtils;

// The shop screens' re-check of the store: a connectivity check, then either
// a notice that there is no connection or a fresh start of the cloud
// services and the payment service.
public partial class StoreListener
{
    public const string RefreshEndedEvent = "StoreRefreshEnded";
    public const string RefreshedEvent = "StoreRefreshed";
    public const string ConnectingKey = "store_connecting";
    public const string NoConnectionKey = "store_no_connection";
    public const float ConnectionCheckLimit = 5.0f;

    bool showStoreNotice = true;
    bool refreshing;

    public bool IsRefreshing { get { return refreshing; } }

    public static void CheckStoreConnection(bool showNotice)
    {
        StoreListener listener = Instance;
        if (listener != null)
            listener.StartCoroutine(listener.ConnectionCheck(showNotice));
    }

    IEnumerator ConnectionCheck(bool showNotice)
    {
        showStoreNotice = showNotice;
        yield return StartCoroutine(ConnectivityCheck(ConnectionCheckLimit, () => StartRefresh(), ConnectionNotice));
    }

    public void ConnectionNotice()
    {
        if (showStoreNotice)
            ShowPopup(Localize(NoConnectionKey));
        showStoreNotice = true;
    }

    public bool StartRefresh()
    {
        StartCoroutine(RefreshRoutine());
        showStoreNotice = true;
        return true;
    }

    IEnumerator RefreshRoutine()
    {
        if (refreshing)
            yield break;
        refreshing = true;
        Unsubscribe();
        string reason = RefreshBlocker();
        if (reason != null)
        {
            if (showStoreNotice)
            {
                ShowPopup(Localize(reason));
                yield return null;
            }
            EndRefresh(RefreshEndedEvent);
            yield break;
        }
        firstFetch = true;
        ready = false;
        initDone = false;
        ShowPopup(Localize(ConnectingKey));
        RewardedAdsManager ads = RewardedAdsManager.Instance;
        if (ads != null)
            yield return StartCoroutine(ads.LoadRoutine());
        if (ads == null || !ads.GetLoadResponse().succeeded)
        {
            WyndleLog.LogError("Store: the cloud services did not start again", Channel);
            EndRefresh(null);
            yield break;
        }
        yield return StartCoroutine(StoreLoadStep());
        EndRefresh(GetLoadResponse().succeeded ? RefreshedEvent : RefreshEndedEvent);
    }

    // Why an initialised payment service cannot sell, or null.
    string RefreshBlocker()
    {
        if (!Cloud.IsInitialized())
            return null;
        if (!Cloud.IsEnabled())
            return NotEnabledKey;
        if (!Cloud.IsSupported())
            return NotSupportedKey;
        return null;
    }

    void EndRefresh(string outcomeEvent)
    {
        if (outcomeEvent != null)
            EventBus.Broadcast(outcomeEvent);
        EventBus.Broadcast(StoreIdleEvent);
        refreshing = false;
    }
}
