using System.Collections;
using System.Collections.Generic;
using OrvexEngine;

// An item of the first or second table with its 3D model; the details
// toggle switches to the item's main stat (first table only). Every close
// counts as dismissed. Arguments: [table index (int), item id]; with one
// argument or none the panel browses the second table (ItemPreviewPanelBrowsing.cs).
public partial class ItemPreviewPanel : MenuPanel
{
    public const int LoadChannel = 0;
    // The loader's level of menu display models.
    public const int MenuModelLevel = 1;
    public const string HeadingTemplate = "item_preview_heading";
    public const string NamePlaceholder = "name";
    public const string ValuePlaceholder = "value";
    public const string ModelVariant = "menu";
    public const string FirstTableFlag = "preview_rider";
    public const string SecondTableFlag = "preview_board";
    public const string StatIconPrefix = "Icons/Stats/";
    public const string NoStatError = "ItemPreviewPanel: the item has no stat to show";
    // no arguments; the preview buttons wait for it
    public const string ClosedEvent = "ItemPreviewClosed";
    // A stat of this type is never the main stat.
    const int HiddenStatType = 4;

    public LocalizedTextMesh titleText;
    public UIItem closeButton;
    public string itemId;
    public GameObject model;
    public GameObject modelAnchor;
    public Component modelHolder;
    public Animator modelAnimator;
    public DefinitionEntry firstTableItem;
    public DefinitionEntry secondTableItem;
    public GameObject detailsShown;
    public GameObject detailsHidden;
    public LocalizedTextMesh statText;
    public ToolkitSprite statSprite;
    public Vector3 secondTableRotation = new Vector3(3.1f, 237.1f, 7.75f);
    public int tableIndex;

    public override void SetArguments(EventPayload arguments)
    {
        if (arguments.Count < 2)
        {
            SetupBrowsing(Argument(arguments, 0) as string);
            return;
        }
        tableIndex = (int)Argument(arguments, 0);
        itemId = (string)Argument(arguments, 1);
        Refresh();
    }

    public void Refresh()
    {
        AddCloseHandler();
        DefinitionEntry item;
        if (tableIndex == 0)
            item = firstTableItem = GameDataTables.Instance.TryGetEntry(0, itemId);
        else if (tableIndex == 1)
            item = secondTableItem = GameDataTables.Instance.TryGetEntry(1, itemId);
        else
            return;
        if (item == null)
        {
            Debug.LogError("ItemPreviewPanel: no item " + itemId + " in table " + tableIndex);
            return;
        }
        ShowHeading(item);
        if (!CoroutineScheduler.Exists)
        {
            Debug.LogError("ItemPreviewPanel: no coroutine scheduler to load " + itemId);
            return;
        }
        Transform holder = modelHolder != null ? modelHolder.transform : null;
        System.Action<GameObject> done = tableIndex == 0 ? (System.Action<GameObject>)OnFirstTableLoaded : OnSecondTableLoaded;
        // The loader's display routine, which a menu without a loader of its own runs too.
        CoroutineScheduler.Instance.Enqueue(
            AssetBundleLoader.CreateDisplayModelRoutine(tableIndex, itemId, ModelVariant, holder, model, done, tableIndex == 0 ? 1 : 0),
            LoadChannel);
    }

    void AddCloseHandler()
    {
        if (closeButton != null)
            closeButton.onClick += b => Close(new EventPayload(new object[0]));
    }

    void ShowHeading(DefinitionEntry item)
    {
        LocalizationStringTable strings = LocalizationStringTable.Instance;
        if (titleText != null)
            titleText.Key = strings.GetStringWithReplacements(HeadingTemplate,
                new Dictionary<string, string> { { NamePlaceholder, strings.GetString(item.nameKey) } });
    }

    public void OnFirstTableLoaded(GameObject loaded)
    {
        model = loaded;
        StartCoroutine(Present(FirstTableFlag, AnchorPosition()));
    }

    public void OnSecondTableLoaded(GameObject loaded)
    {
        model = loaded;
        if (modelHolder != null)
            modelHolder.transform.localEulerAngles = secondTableRotation;
        StartCoroutine(Present(SecondTableFlag, AnchorPosition()));
    }

    Vector3 AnchorPosition()
    {
        return modelAnchor != null ? modelAnchor.transform.localPosition : Vector3.zero;
    }

    IEnumerator Present(string flag, Vector3 anchor)
    {
        if (model == null)
            yield break;
        model.SetActive(true);
        if (modelHolder != null)
            modelHolder.gameObject.SetActive(true);
        modelAnimator = model.GetComponent<Animator>();
        if (modelAnimator != null)
            modelAnimator.gameObject.SetActive(true);
        yield return null;
        if (modelAnimator != null)
            modelAnimator.SetBool(flag, true);
        if (modelHolder != null)
            modelHolder.transform.localPosition = anchor;
    }

    public void SetDetailsVisible(bool show)
    {
        bool shown = show && tableIndex == 0;
        if (detailsShown != null)
            detailsShown.SetActive(shown);
        if (detailsHidden != null)
            detailsHidden.SetActive(!shown);
        if (shown && firstTableItem != null)
            ShowMainStat();
    }

    void ShowMainStat()
    {
        DefinitionStat stat = firstTableItem.StatEntries.Find(s => s.type != HiddenStatType);
        if (stat == null)
        {
            Debug.LogError(NoStatError);
            return;
        }
        if (statSprite != null)
            LocalizedSprite.LoadSpriteCollection(statSprite, StatIconPrefix + stat.iconName, true);
        if (statText != null)
            statText.Key = LocalizationStringTable.Instance.GetStringWithReplacements(stat.templateKey,
                new Dictionary<string, string> { { ValuePlaceholder, StatText.Shown(stat.type, stat.value) } });
    }

    // The menu models it loaded go with it.
    public override void OnDestroy()
    {
        base.OnDestroy();
        EventBus.Broadcast(ClosedEvent);
        AssetBundleLoader.UnloadBundlesAtOrBelow(MenuModelLevel);
    }
}
