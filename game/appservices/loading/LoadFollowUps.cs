using System;
using System.Collections;
using System.Collections.Generic;

// The routines the start-up loader queues on scheduler channels after its
// steps, by slot. A provider returns null while its owner does not exist;
// areas fill their slot and the loader needs no change.
public static class LoadFollowUps
{
    public const int AdsStart = 10;
    public const int StoreListener = 20;
    public const int CloudTexts = 30;
    public const int Prices = 40;
    public const int Shop = 50;
    public const int MysteryBox = 60;

    public const int StartupChannel = 5;
    public const int StoreChannel = 4;
    public const int MysteryBoxChannel = 6;

    // The cloud texts fetched at every start.
    public static readonly string[] CloudTextNames = { "scene_menu_texts", "scene_race_texts", "scene_shop_texts" };

    public struct Entry
    {
        public int channel;
        public Func<IEnumerator> provider;
    }

    static readonly SortedDictionary<int, Entry> slots = new SortedDictionary<int, Entry>();

    static LoadFollowUps()
    {
        ResetToDefaults();
    }

    public static void ResetToDefaults()
    {
        slots.Clear();
        Set(AdsStart, StartupChannel,
            () => RewardedAdsManager.Exists ? RewardedAdsManager.Instance.LoadRoutine() : null);
        Set(StoreListener, StartupChannel, StoreStep);
        Set(CloudTexts, StartupChannel, FetchCloudTexts);
        // The shop's items: the wallet panels and the shop wait for them.
        Set(Shop, StoreChannel, () => ShopPurchasableManager.Instance.LoadRoutine());
        // The mystery boxes' prizes.
        Set(MysteryBox, MysteryBoxChannel, () => MysteryBoxManager.Instance.LoadRoutine());
    }

    public static void Set(int slot, int channel, Func<IEnumerator> provider)
    {
        if (provider == null)
            slots.Remove(slot);
        else
            slots[slot] = new Entry { channel = channel, provider = provider };
    }

    public static void Clear()
    {
        slots.Clear();
    }

    public static IEnumerable<Entry> Entries
    {
        get { return new List<Entry>(slots.Values); }
    }

    // The listener sits on the cloud client's object, which the ads
    // manager's start-up (before it on this channel) activates: it is looked
    // for when its turn comes. Its payment service needs the signed-in
    // client, so without one the step ends unanswered, as offline.
    public static IEnumerator StoreStep()
    {
        if (!global::StoreListener.Exists && !CloudStartUp.IsInitialised)
            return null;
        return DeferredStoreStep();
    }

    static IEnumerator DeferredStoreStep()
    {
        if (!global::StoreListener.Exists)
            yield break;
        global::StoreListener listener = global::StoreListener.Instance;
        if (RewardedAdsManager.Exists && !RewardedAdsManager.Instance.IsLoggedIn())
        {
            listener.SetLoadResponse(true, false, string.Empty);
            yield break;
        }
        yield return listener.StartCoroutine(listener.LoadRoutine());
    }

    static IEnumerator FetchCloudTexts()
    {
        yield return GameUtility.FetchCloudTexts(new List<string>(CloudTextNames), CoroutineScheduler.Instance);
    }
}
