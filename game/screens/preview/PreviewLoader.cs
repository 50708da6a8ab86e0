using System.Collections;
using OrvexEngine;

// Loads the model of a content definition from its bundle and stands it on
// a mount for preview. One load runs at a time: a request made while one
// loads waits for it, and a further request meanwhile is dropped.
public class PreviewLoader : MonoBehaviour
{
    public const string PreviewLayerName = "Preview";
    public const int PreviewBundleLevel = 1;
    // Characters stand in the first or (special pose) second; other kinds in the third.
    public static readonly string[] ControllerNames =
    {
        AssetBundleLoader.PreviewPose, AssetBundleLoader.SpecialPreviewPose, AssetBundleLoader.BoardPreviewPose,
    };

    public Transform mount;
    public GameObject currentModel;
    public int category;
    public bool busy;
    public bool loading;

    public Coroutine Load(DefinitionEntry record)
    {
        return StartCoroutine(LoadPreview(record));
    }

    // The variant the player chose for the entry, else its first.
    public string GetVariantId(DefinitionEntry record)
    {
        return SaveManager.Data.ChosenVariant(category, record.id, record);
    }

    public static string ControllerFor(int category, bool specialPose)
    {
        if (category != AssetBundleLoader.CharacterKind)
            return ControllerNames[2];
        return ControllerNames[specialPose ? 1 : 0];
    }

    IEnumerator LoadPreview(DefinitionEntry record)
    {
        if (busy)
            yield break;
        busy = true;
        while (loading)
            yield return new WaitForEndOfFrame();
        busy = false;
        loading = true;
        try
        {
            yield return new WaitForEndOfFrame();
            if (mount == null)
                yield break;
            if (currentModel != null)
            {
                DestroyImmediate(currentModel);
                currentModel = null;
                Resources.UnloadUnusedAssets();
                System.GC.Collect();
            }
            string variant = GetVariantId(record);
            yield return StartCoroutine(AssetBundleLoader.CreateModelAssetLoadRoutine(record.id, variant, category, PreviewBundleLevel));
            GameObject prefab = AssetBundleLoader.GetLoadedPrefab(record.id, variant);
            if (prefab == null)
                yield break;
            currentModel = (GameObject)Instantiate(prefab);
            Transform placed = currentModel.transform;
            placed.parent = mount;
            placed.localPosition = Vector3.zero;
            placed.localRotation = Quaternion.identity;
            placed.localScale = Vector3.one;
            int layer = LayerMask.NameToLayer(PreviewLayerName);
            if (layer >= 0)
                ModelPresenter.SetLayerRecursively(mount, layer);
            currentModel.SetActive(false);
            yield return new WaitForEndOfFrame();
            if (currentModel == null)
                yield break;
            Animator animator = currentModel.GetComponent<Animator>();
            if (animator != null)
                AnimatorControllerCache.SetController(animator, ControllerFor(category, record.specialPose));
            currentModel.SetActive(true);
        }
        finally
        {
            // A failed or stopped load must not hold up the next preview.
            loading = false;
        }
    }
}
