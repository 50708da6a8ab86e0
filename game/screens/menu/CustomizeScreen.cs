using System.Collections;
using OrvexEngine;

// The screen on which the player picks a rider (category 0) and a board
// (category 1) and sees each selection standing on its mount. Model loads of
// both categories run one after another: one loads, one more may wait.
public class CustomizeScreen : MenuScreen
{
    public const int CategoryCount = 2;
    public const string HiddenPartName = "Stand";

    // The selected item id of each category.
    public static readonly string[] SelectedIds = { string.Empty, string.Empty };

    public GameObject mount0;
    public GameObject mount1;
    public Vector3 scale0 = Vector3.one;
    public Vector3 scale1 = Vector3.one;
    public readonly GameObject[] shownModels = new GameObject[CategoryCount];
    public bool loadPending;
    public bool loading;
    // The category the player is choosing for.
    public int currentCategory;

    // Switching the screen off stops its loads mid-way; left set, the flags
    // would hold up every later load.
    void OnDisable()
    {
        loading = false;
        loadPending = false;
    }

    // Shown, the screen starts from the player's saved rider and board and
    // stands both on their mounts, the rider first.
    public override void Show()
    {
        for (int category = 0; category < CategoryCount; category++)
        {
            string saved = SaveManager.Data.GetSelectedItemId(category);
            if (!string.IsNullOrEmpty(saved))
                SelectedIds[category] = saved;
        }
        base.Show();
        for (int category = 0; category < CategoryCount; category++)
            ShowSelection(category);
    }

    // The player's pick for the current category replaces its model.
    public Coroutine Select(string id)
    {
        if (currentCategory < 0 || currentCategory >= CategoryCount)
            return null;
        SelectedIds[currentCategory] = id ?? string.Empty;
        return ShowSelection(currentCategory);
    }

    public Coroutine ShowSelection(int category)
    {
        return StartCoroutine(LoadShowcaseModel(category));
    }

    // The variant the player chose for the category's selection, else its first.
    public string GetSelectedVariant(int category)
    {
        string id = SelectedIds[category];
        return SaveManager.Data.ChosenVariant(category, id, GameDataTables.Instance.TryGetEntry(category, id));
    }

    public static void HideNamedPart(GameObject model)
    {
        Transform part = model != null ? model.transform.Find(HiddenPartName) : null;
        if (part != null)
            part.gameObject.SetActive(false);
    }

    public IEnumerator LoadShowcaseModel(int category)
    {
        if (loadPending)
            yield break;
        loadPending = true;
        while (loading)
            yield return new WaitForEndOfFrame();
        loadPending = false;
        loading = true;
        try
        {
            string id = category >= 0 && category < CategoryCount ? SelectedIds[category] : string.Empty;
            GameObject mount = category == 0 ? mount0 : category == 1 ? mount1 : null;
            Vector3 scale = category == 0 ? scale0 : category == 1 ? scale1 : Vector3.one;
            if (mount == null)
                yield break;
            GameObject oldModel = shownModels[category];
            shownModels[category] = null;
            DefinitionEntry definition = GameDataTables.Instance.TryGetEntry(category, id);
            string variant = GetSelectedVariant(category);
            yield return StartCoroutine(AssetBundleLoader.CreateModelAssetLoadRoutine(id, variant, category, PreviewLoader.PreviewBundleLevel));
            GameObject asset = AssetBundleLoader.GetLoadedPrefab(id, variant);
            if (asset != null)
                shownModels[category] = Instantiate(asset) as GameObject;
            GameObject model = shownModels[category];
            if (model != null)
            {
                model.SetActive(false);
                asset.transform.localRotation = Quaternion.identity;
                Transform placed = model.transform;
                placed.parent = mount.transform;
                placed.localPosition = Vector3.zero;
                placed.localRotation = Quaternion.identity;
                placed.localScale = scale;
                Animator animator = model.GetComponent<Animator>();
                if (category == 0)
                {
                    bool special = definition != null && definition.specialPose;
                    if (animator != null)
                    {
                        AnimatorControllerCache.SetController(animator, PreviewLoader.ControllerFor(category, special));
                        animator.SetBool(AssetBundleLoader.ShownParameter, true);
                    }
                }
                else
                {
                    if (animator != null)
                        AnimatorControllerCache.SetController(animator, PreviewLoader.ControllerFor(category, false));
                    if (category == 1)
                        HideNamedPart(model);
                }
                int layer = LayerMask.NameToLayer(PreviewLoader.PreviewLayerName);
                if (layer >= 0)
                    ModelPresenter.SetLayerRecursively(mount.transform, layer);
                if (AssetBundleLoader.Instance != null)
                    AssetBundleLoader.Instance.QueueMaterialFix(model);
                yield return new WaitForEndOfFrame();
                if (model != null)
                    model.SetActive(true);
            }
            if (oldModel != null)
            {
                DestroyImmediate(oldModel);
                Resources.UnloadUnusedAssets();
                System.GC.Collect();
            }
        }
        finally
        {
            // A failed load must not hold up every later one.
            loading = false;
        }
    }
}
