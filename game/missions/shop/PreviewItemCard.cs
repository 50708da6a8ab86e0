using System.Collections;
using OrvexEngine;

// A carousel card that shows its item as a 3D model instead of an icon,
// with the same selected, locked and on-sale markers as RankedItemCard.
public class PreviewItemCard : CarouselCard
{
    public const string PreviewLayerName = "Preview";
    public const int PreviewBundleLevel = 2;
    public static readonly string[] ControllerNames = { "PreviewIdle", "PreviewPose", "PreviewTurn" };

    public MenuButton tapButton;
    public GameObject buyMarker;
    public GameObject selectedMarker;
    public GameObject lockMarker;
    public ItemCarousel carousel;
    public Transform previewAnchor;
    public string itemId;
    public int category;
    public bool owned;
    public GameObject previewInstance;

    public override void AttachCarousel(ItemCarousel attached)
    {
        carousel = attached;
    }

    public override void ShowItem(string id)
    {
        itemId = id;
        owned = ItemCardEvents.IsOwned(category, id);
        if (tapButton != null)
        {
            tapButton.commandArgs = new[] { id };
            tapButton.Rescan();
            tapButton.onClick -= OnCardTapped;
            tapButton.onClick += OnCardTapped;
        }
        if (ItemCardEvents.HasCategory(category))
        {
            EventBus.RemoveListenersOf(this);
            EventBus.AddListener(ItemCardEvents.SelectionChanged[category], this, OnSelectionChanged);
            EventBus.AddListener(ItemCardEvents.ItemUnlocked[category], this, OnItemUnlocked);
        }
        SetActive(buyMarker, !owned && ShopPurchasableManager.Instance.IsPurchasable(id));
        StartCoroutine(ShowPreview());
    }

    // The preview model goes with the card's object; the screen base still
    // counts out the card's sprite collections.
    public override void OnDestroy()
    {
        EventBus.RemoveListenersOf(this);
        base.OnDestroy();
    }

    public void OnCardTapped(MenuButton button)
    {
        if (carousel == null || carousel.scrollAnimating)
            return;
        carousel.AnimateToName(itemId);
        carousel.SelectByName(itemId);
    }

    void OnSelectionChanged(EventPayload payload)
    {
        owned = ItemCardEvents.IsOwned(category, itemId);
        bool selected = payload.Is<string>(0) && payload.Get<string>(0) == itemId;
        SetActive(selectedMarker, selected && owned);
        SetActive(lockMarker, !owned);
    }

    void OnItemUnlocked(EventPayload payload)
    {
        if (!payload.Is<string>(0) || payload.Get<string>(0) != itemId)
            return;
        owned = true;
        SetActive(lockMarker, false);
        SetActive(buyMarker, false);
    }

    // The variant the player last chose for the item, else its first.
    public string PreviewVariant()
    {
        OwnedItemRecord record = ItemCardEvents.HasCategory(category) ? SaveManager.Data.FindOwnedItem(category, itemId) : null;
        if (record != null && !string.IsNullOrEmpty(record.selectedVariant))
            return record.selectedVariant;
        DefinitionEntry.EnsureShopFields();
        DefinitionEntry definition = GameDataTables.Instance.TryGetEntry(category, itemId);
        return definition != null ? definition.firstVariantId : null;
    }

    IEnumerator ShowPreview()
    {
        yield return new WaitForEndOfFrame();
        if (previewInstance != null)
            Destroy(previewInstance);
        previewInstance = null;
        Resources.UnloadUnusedAssets();
        System.GC.Collect();
        string variant = PreviewVariant();
        Debug.Log("PreviewItemCard: loading " + itemId + " variant " + variant);
        yield return StartCoroutine(AssetBundleLoader.CreateModelAssetLoadRoutine(itemId, variant, category, PreviewBundleLevel));
        Debug.Log("PreviewItemCard: loaded " + itemId + " variant " + variant);
        GameObject prefab = AssetBundleLoader.GetLoadedPrefab(itemId, variant);
        if (prefab == null)
            yield break;
        var instance = (GameObject)Instantiate(prefab);
        previewInstance = instance;
        Transform placed = instance.transform;
        placed.parent = previewAnchor != null ? previewAnchor : transform;
        placed.localPosition = Vector3.zero;
        placed.localRotation = Quaternion.identity;
        placed.localScale = Vector3.one;
        ModelPresenter.SetLayerRecursively(placed, LayerMask.NameToLayer(PreviewLayerName));
        instance.SetActive(true);
        yield return new WaitForEndOfFrame();
        Animator animator = instance != null ? instance.GetComponent<Animator>() : null;
        if (animator != null)
            foreach (string controller in ControllerNames)
                AnimatorControllerCache.SetController(animator, controller);
        if (ShopServices.PreviewShown != null && instance != null)
            ShopServices.PreviewShown(instance);
    }

    static void SetActive(GameObject shown, bool active)
    {
        if (shown != null)
            shown.SetActive(active);
    }
}
