using System.Collections;
using OrvexEngine;

// Browsing the second table in the preview: one model load at a time (one
// more may wait and reads the displayed id only when it begins), a browsed
// selection loaded once it has settled for a quarter second, and two views
// cross-faded by the view button.
public partial class ItemPreviewPanel
{
    public const int BrowsedTable = 1;
    public const float SelectionSettleSeconds = 0.25f;
    public const string ModelShowSequence = RevealElement.IntroSequenceName;
    public const string ModelHideSequence = RevealElement.OutroSequenceName;
    public const string ViewShowSequence = RevealElement.IntroSequenceName;
    public const string ViewHideSequence = RevealElement.OutroSequenceName;
    // no arguments
    public const string ModelShownEvent = "ItemPreviewModelShown";
    public const string TutorialItemId = "board_tutorial";
    public const int TutorialFirstStage = 1300;
    public const int TutorialLastStage = 1319;
    public const string NoCallbackError = "ItemPreviewPanel: the model load ended without a model for ";
    public static readonly string FallbackItemId = PlayerSaveData.DefaultItemIds[BrowsedTable];

    public static string DisplayedItemId;
    public static string RequestedItemId;

    public bool loadPending;
    public bool loading;
    public bool modelShown;
    public SequencePlayer modelPlayer;
    public SequencePlayer viewA;
    public SequencePlayer viewB;
    public bool viewBShown;
    public UIItem viewButton;
    public float settleLeft;

    void SetupBrowsing(string id)
    {
        tableIndex = BrowsedTable;
        if (string.IsNullOrEmpty(id))
            id = SaveManager.Data.GetSelectedItemId(BrowsedTable);
        if (string.IsNullOrEmpty(id))
            id = FallbackItemId;
        if (InTutorialStages())
            id = TutorialItemId;
        DisplayedItemId = RequestedItemId = id;
        AddCloseHandler();
        if (viewButton != null)
            viewButton.onClick += OnToggleClicked;
        ShowDisplayedItem();
        StartCoroutine(LoadModel());
    }

    static bool InTutorialStages()
    {
        int stage = Tutorial.Current != null ? Tutorial.Current.stage : Tutorial.FinalStage;
        return stage >= TutorialFirstStage && stage <= TutorialLastStage;
    }

    void ShowDisplayedItem()
    {
        itemId = DisplayedItemId;
        secondTableItem = GameDataTables.Instance.TryGetEntry(BrowsedTable, itemId);
        if (secondTableItem != null)
            ShowHeading(secondTableItem);
    }

    public void OnSelectionChanged(string id)
    {
        RequestedItemId = id;
        settleLeft = SelectionSettleSeconds;
    }

    void Update()
    {
        if (settleLeft <= 0f)
            return;
        settleLeft -= Time.deltaTime;
        if (settleLeft > 0f || RequestedItemId == DisplayedItemId)
            return;
        DisplayedItemId = RequestedItemId;
        StartCoroutine(LoadModel());
        ShowDisplayedItem();
    }

    // Loads the displayed item again; the panel's own set-up and selection
    // start their loads themselves.
    public Coroutine ReloadModel()
    {
        return StartCoroutine(LoadModel());
    }

    public IEnumerator LoadModel()
    {
        if (loadPending)
            yield break;
        loadPending = true;
        while (loading)
            yield return new WaitForEndOfFrame();
        loadPending = false;
        loading = true;
        string id = DisplayedItemId;
        string variant = ModelVariant;
        if (modelShown)
        {
            modelShown = false;
            if (modelPlayer != null)
                yield return modelPlayer.PlayByName(ModelHideSequence, false);
        }
        Transform mount = modelHolder != null ? modelHolder.transform : null;
        // The menu holds no loader of its own; the display routine needs none.
        IEnumerator load = AssetBundleLoader.CreateDisplayModelRoutine(BrowsedTable, id, variant, mount, model,
                                                                      OnModelLoaded, 0);
        StartCoroutine(LoadOrGiveUp(load, id));
    }

    // A load that ends without calling back (no such model) would otherwise
    // hold up every later load while the panel is open.
    IEnumerator LoadOrGiveUp(IEnumerator load, string id)
    {
        yield return StartCoroutine(load);
        if (!loading)
            yield break;
        Debug.LogError(NoCallbackError + id);
        model = null;
        loading = false;
    }

    public void OnModelLoaded(GameObject loaded)
    {
        model = loaded;
        CustomizeScreen.HideNamedPart(loaded);
        if (loaded != null)
            loaded.SetActive(true);
        loading = false;
        EventBus.Broadcast(ModelShownEvent);
        if (modelPlayer != null)
            modelPlayer.PlayByName(ModelShowSequence, false);
        modelShown = true;
    }

    public void OnToggleClicked(UIItem clicked)
    {
        StartCoroutine(ToggleView());
    }

    // Reads the view flag as it begins: a press while a toggle runs goes to
    // the same view as the running one.
    public IEnumerator ToggleView()
    {
        bool toB = !viewBShown;
        SequencePlayer coming = toB ? viewB : viewA;
        SequencePlayer going = toB ? viewA : viewB;
        if (coming != null)
        {
            coming.gameObject.SetActive(true);
            coming.PlayByName(ViewShowSequence, true);
        }
        if (going != null)
        {
            yield return going.PlayByName(ViewHideSequence, true);
            going.gameObject.SetActive(false);
        }
        viewBShown = toB;
    }
}
