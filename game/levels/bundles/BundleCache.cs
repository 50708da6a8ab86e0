using System;
using System.Collections;
using System.Collections.Generic;
using OrvexEngine;

// The component through which the game keeps its loaded asset bundles:
// tileset parts in use and loaded for the next tileset, the tileset's
// material bundle, model bundles and the assets taken out of them. One
// bundle operation at a time may change the registries or download: the
// download slot. The slot is freed when its holder ends by any path (a
// failed download, an exception, a stopped routine, a disabled or destroyed
// cache), so later operations never wait for ever.
public sealed partial class BundleCache : SingletonBehaviour<BundleCache>
{
    public const float SlotWarningSeconds = 10.0f;
    const string LogChannel = "4";

    public readonly List<LoadedBundle> loadedBundles = new List<LoadedBundle>();
    public readonly List<LoadedBundle> pendingBundles = new List<LoadedBundle>();
    public LoadedBundle currentTileset;
    public LoadedBundle pendingTileset;
    public readonly Dictionary<string, AssetBundle> downloaded = new Dictionary<string, AssetBundle>();
    public readonly HashSet<string> loading = new HashSet<string>();
    public readonly Dictionary<AssetBundle, Dictionary<string, GameObject>> bundleLookups =
        new Dictionary<AssetBundle, Dictionary<string, GameObject>>();

    static DownloadSlotTicket slotHolder;

    // Clock of the slot's warning; tests replace it.
    public static Func<DateTime> Now = () => DateTime.Now;

    public static bool SlotFree
    {
        get { return slotHolder == null; }
    }

    public static string SlotOwnerText
    {
        get { return slotHolder != null ? slotHolder.ownerText : null; }
    }

    public static object SlotOwner
    {
        get { return slotHolder != null ? slotHolder.owner : null; }
    }

    // Waits until the slot is free and gives it to the ticket. A wait past
    // ten seconds names the holder in one error.
    public IEnumerator WaitForDownloadSlot(DownloadSlotTicket ticket)
    {
        DateTime start = Now();
        bool warned = false;
        while (true)
        {
            if (!warned && (Now() - start).TotalSeconds > SlotWarningSeconds)
            {
                Debug.LogError("BundleCache: " + Describe(ticket) + " has waited more than " + SlotWarningSeconds +
                               " s for the download slot held by " + Describe(slotHolder));
                warned = true;
            }
            if (SlotFree)
            {
                if (warned)
                    Debug.LogError("BundleCache: " + Describe(ticket) + " took the download slot after more than " +
                                   SlotWarningSeconds + " s");
                slotHolder = ticket;
                yield return null;
                yield break;
            }
            yield return new WaitForEndOfFrame();
        }
    }

    // Frees the slot when the ticket holds it; a ticket that never got it
    // (its routine stopped while waiting) changes nothing.
    public static void FreeSlot(DownloadSlotTicket ticket)
    {
        if (slotHolder == ticket)
            slotHolder = null;
    }

    // Stops every bundle operation of the cache; the slot they held is freed.
    public new void StopAllCoroutines()
    {
        base.StopAllCoroutines();
        ReleaseSlotOfThisCache();
    }

    // Disabling or destroying the cache stops its routines without their end.
    void OnDisable()
    {
        ReleaseSlotOfThisCache();
    }

    public override void OnDestroy()
    {
        ReleaseSlotOfThisCache();
        base.OnDestroy();
    }

    // Model keys are only held by the cache's own routines, so once they are
    // stopped a key left behind would hold later requests for ever.
    void ReleaseSlotOfThisCache()
    {
        if (slotHolder != null && ReferenceEquals(slotHolder.owner, this))
            slotHolder = null;
        loading.Clear();
    }

    static string Describe(DownloadSlotTicket ticket)
    {
        if (ticket == null)
            return "nobody";
        string owner = ticket.owner != null ? ticket.owner.name : "no component";
        return owner + " (" + ticket.ownerText + ")";
    }

    static void UnloadAndDestroy(AssetBundle bundle, bool unloadObjects)
    {
        if (bundle == null)
            return;
        bundle.Unload(unloadObjects);
        Destroy(bundle);
    }

    static void UnloadAndDestroy(LoadedBundle entry, bool unloadObjects)
    {
        if (entry != null)
            UnloadAndDestroy(entry.Bundle, unloadObjects);
    }
}
