using System.Collections.Generic;
using System.Globalization;
using OrvexEngine;

// The level of the selected item as bars and a text, with the buttons to
// preview and buy the next level. The selection events choose the record;
// the preview events show or hide the next level.
public class UpgradeLevelPanel : BaseBehaviour
{
    public const string LevelFormat = "{0}/{1}";
    public const string PriceStateEvent = "UpgradePriceState";
    const float HighlightExtra = 6f;

    public List<GameObject> shownWhenUpgradable = new List<GameObject>();
    public List<GameObject> shownWhenMaxed = new List<GameObject>();
    public List<GameObject> shownWhenOwned = new List<GameObject>();
    public Transform barStart;
    public Transform barEnd;
    public ResizableBar maximumBar;
    public ResizableBar currentBar;
    public ResizableBar nextBar;
    public LocalizedTextMesh levelText;
    public List<GameObject> hiddenObjects = new List<GameObject>();
    public ClickButton upgradeButton;
    public ClickButton previewButton;
    public TransitionAnimator transitionAnimator;
    public IDefinitionRecord record;
    public bool showNext;
    public Color highlightColor = Color.yellow;
    public int categoryNumber;
    public bool refreshed;
    public float barLength = 100f;
    public Component priceTag;

    public override void Start()
    {
        UpgradeDisplayEvents.Register(this, Select, SetShowNext);
        if (upgradeButton != null)
        {
            upgradeButton.Clicked += OnUpgrade;
            IUpgradeShop shop = FoundationServices.UpgradeShop;
            if (shop != null && shop.PurchaseHandler != null)
                upgradeButton.ClickedAfter += shop.PurchaseHandler;
        }
        if (previewButton != null)
            previewButton.Clicked += OnPriceState;
        if (barStart != null && barEnd != null)
            barLength = (barEnd.position.x - barStart.position.x) * 20f;
        Refresh();
    }

    public override void OnDestroy()
    {
        EventBus.RemoveListenersOf(this);
        base.OnDestroy();
    }

    void Select(int table, string id)
    {
        IDefinitionTables tables = FoundationServices.DefinitionTables;
        record = tables != null ? tables.TryGetRecord(table, id) : null;
        categoryNumber = 0;
        showNext = false;
        if (gameObject.activeInHierarchy && IsOwned())
            StartCoroutine(UpgradeDisplayEvents.RefreshAfterTransition(transitionAnimator, refreshed, Refresh));
        else
            Refresh();
    }

    void SetShowNext(bool value)
    {
        showNext = value;
        Refresh();
    }

    public bool IsOwned()
    {
        return record != null && SaveManager.Data != null &&
               SaveManager.Data.HasDefaultVariant(categoryNumber, record.Id) && record.LastLevelIndex > 0;
    }

    public bool IsMaxed()
    {
        return record != null && record.CurrentLevel >= record.LastLevelIndex;
    }

    public void Refresh()
    {
        refreshed = true;
        if (record == null)
            return;
        int current = record.CurrentLevel;
        int last = record.LastLevelIndex;
        ShowBar(maximumBar, last, last, true);
        ShowBar(currentBar, current, last, false);
        if (showNext)
        {
            ShowBar(nextBar, current + 1, last, false);
            SetLevelText(Mathf.Max(0, current + 1), last, highlightColor);
        }
        else
        {
            ShowBar(nextBar, 0, last, false);
            SetLevelText(current, last, Color.white);
        }
        ShowButtons();
        bool owned = IsOwned();
        bool maxed = IsMaxed();
        SetAll(shownWhenUpgradable, owned && !maxed);
        SetAll(shownWhenMaxed, owned && maxed);
        SetAll(shownWhenOwned, owned);
    }

    void ShowButtons()
    {
        bool owned = IsOwned();
        if (upgradeButton != null)
            upgradeButton.gameObject.SetActive(owned && !IsMaxed() && !showNext);
        if (previewButton != null)
            previewButton.gameObject.SetActive(showNext);
    }

    // A bar of value v over the last level; hidden at 0 and below.
    void ShowBar(ResizableBar bar, int value, int last, bool highlighted)
    {
        if (bar == null)
            return;
        if (value <= 0 || last <= 0)
        {
            bar.Hide();
            return;
        }
        bar.Show(barLength * ((float)value / last) + (highlighted ? HighlightExtra : 0f));
    }

    void SetLevelText(int level, int last, Color color)
    {
        if (levelText == null)
            return;
        levelText.Key = string.Format(CultureInfo.InvariantCulture, LevelFormat, level, last);
        if (levelText.TextMesh != null)
            levelText.TextMesh.color = color;
    }

    void OnUpgrade(ClickButton button)
    {
        if (record == null)
            return;
        record.SetCurrentLevel(record.CurrentLevel + 1);
        IUpgradeShop shop = FoundationServices.UpgradeShop;
        if (shop != null)
            StartCoroutine(shop.Purchase(categoryNumber, record.Id));
        Refresh();
    }

    void OnPriceState(ClickButton button)
    {
        EventBus.Broadcast(PriceStateEvent);
        ShowButtons();
        var tag = priceTag as IPriceTag;
        IUpgradeShop shop = FoundationServices.UpgradeShop;
        if (record != null && record.CurrentLevel < record.LastLevelIndex && tag != null && shop != null)
            tag.SetCost(shop.LevelCost(categoryNumber, record.Id, record.CurrentLevel + 1));
    }

    static void SetAll(List<GameObject> objects, bool active)
    {
        foreach (GameObject o in objects)
            if (o != null)
                o.SetActive(active);
    }
}
