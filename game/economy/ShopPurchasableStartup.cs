using System.Collections;
using OrvexEngine;

// The shop's start-up step: the items on sale and the offers from their
// stored texts, then the appendix ("shop_items_appendix", the same form)
// once the cloud texts are in.
public sealed partial class ShopPurchasableManager : ILoadable
{
    public const string AppendixKey = "shop_items_appendix";

    LoadResponse loadResponse;

    // Whether the manager was made, without making it as Instance does.
    public static bool Exists
    {
        get { return instance != null; }
    }

    // The shop's items are known: the manager exists and its start-up step finished.
    public static bool IsReady
    {
        get { return instance != null && instance.loadResponse.done; }
    }

    public IEnumerator LoadRoutine()
    {
        Initialize();
        yield break;
    }

    void Initialize()
    {
        if (!GameUtility.Instance.GetLoadResponse().done)
        {
            Debug.LogError("ShopPurchasableManager: the remote texts are not loaded");
            return;
        }
        LoadPurchasables(DataDocument.Read(DocumentKey), entries, false);
        LoadOffers(DataDocument.Read(OffersDocumentKey));
        PersistentCoroutineHost.Get().StartCoroutine(WatchForAppendix());
        SetLoadResponse(true, true, string.Empty);
    }

    public IEnumerator WatchForAppendix()
    {
        while (!GameUtility.Instance.IsIdle())
            yield return new WaitForEndOfFrame();
        if (!string.IsNullOrEmpty(GameUtility.GetPrefString(AppendixKey)))
            LoadPurchasables(DataDocument.Read(AppendixKey), entries, true);
    }

    public LoadResponse GetLoadResponse()
    {
        return loadResponse;
    }

    public void SetLoadResponse(bool done, bool succeeded, string message)
    {
        loadResponse = new LoadResponse(done, succeeded, message);
    }
}
