using System.Collections;
using OrvexEngine;

// A carousel card that shows its item as a 3D model instead of an icon,
// with the same selected, locked and on-sale markers as RankedItemCard.
public class PreviewItemCard : ItemCard
{
    public const string PreviewLayerName = "Preview";
    public const int PreviewBundleLevel = 2;
    public static readonly string[] ControllerNames = { "PreviewIdle", "PreviewPose", "PreviewTurn" };

    public Transform previewAnchor;
    public GameObject previewInstance;

    public override void ShowItem(string id)
    {
        itemId = id;
        owned = ItemCardEvents.IsOwned(category, id);
        Bind(id);
        StartCoroutine(ShowPreview());
    }

    // Payload: the selected id.
    protected override void OnSelectionChanged(EventPayload payload)
    {
        owned = ItemCardEvents.IsOwned(category, itemId);
        bool selected = NamesThisItem(payload);
        SetActive(selectedMarker, selected && owned);
        SetActive(lockMarker, !owned);
    }

    protected override void OnItemUnlocked(EventPayload payload)
    {
        if (!NamesThisItem(payload))
            return;
        owned = true;
        SetActive(lockMarker, false);
        SetActive(buyMarker, false);
    }

    // The variant the player last chose for the item, else its first.
    public string PreviewVariant()
    {
        return SaveManager.Data.ChosenVariant(category, itemId, GameDataTables.Instance.TryGetEntry(category, itemId));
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
        // A project without the preview layer keeps the model's own layers.
        int layer = LayerMask.NameToLayer(PreviewLayerName);
        if (layer >= 0)
            ModelPresenter.SetLayerRecursively(placed, layer);
        instance.SetActive(true);
        yield return new WaitForEndOfFrame();
        Animator animator = instance != null ? instance.GetComponent<Animator>() : null;
        if (animator != null)
            foreach (string controller in ControllerNames)
                AnimatorControllerCache.SetController(animator, controller);
        if (ShopServices.PreviewShown != null && instance != null)
            ShopServices.PreviewShown(instance);
    }
}
