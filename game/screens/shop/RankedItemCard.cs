using OrvexEngine;

// A carousel card of one item of category 0 or 1: its icon (greyed while not
// owned), the colour of its track object, its owned count, whether it is
// selected, on sale or still waiting for a rank. Tapping it selects it.
public class RankedItemCard : ItemCard
{
    public const string Category0IconPrefix = "Icons/Riders/";
    public const string Category1IconPrefix = "Icons/Boards/";

    public ToolkitSprite icon;
    public GameObject countGroup;
    public TextLabel countLabel;
    public ToolkitSprite swatch;
    public TextLabel rankLabel;
    public Color lockedTint = new Color(0.4f, 0.4f, 0.4f, 0.85f);
    public bool hasCount;

    public override void ShowItem(string id)
    {
        itemId = id;
        owned = ItemCardEvents.IsOwned(category, id);
        hasCount = ItemCardEvents.OwnedCount(category, id) > 0;
        RefreshVisuals();
        TrackObject trackObject = TrackObject.FindRegistered(id);
        if (trackObject != null && swatch != null)
            swatch.Color = trackObject.tint;
        Bind(id);
        RefreshCountGroup();
    }

    protected override void OnSelectionChanged(EventPayload payload)
    {
        string selected = ItemCardEvents.SelectedId(category);
        owned = ItemCardEvents.IsOwned(category, itemId);
        RefreshVisuals();
        SetActive(selectedMarker, selected == itemId && owned);
        RefreshRankLock(owned);
    }

    protected override void OnItemUnlocked(EventPayload payload)
    {
        if (!NamesThisItem(payload))
            return;
        owned = true;
        hasCount = false;
        RefreshVisuals();
        SetActive(lockMarker, false);
        SetActive(buyMarker, false);
        if (icon != null)
            icon.Color = Color.white;
    }

    void RefreshVisuals()
    {
        hasCount = ItemCardEvents.OwnedCount(category, itemId) > 0;
        RefreshCountGroup();
        if (!ItemCardEvents.HasCategory(category))
        {
            LoadIcon(Category1IconPrefix + itemId);
            return;
        }
        DefinitionEntry definition = GameDataTables.Instance.TryGetEntry(category, itemId);
        string collection = definition != null ? definition.iconCollection : null;
        LoadIcon((category == 0 ? Category0IconPrefix : Category1IconPrefix) + collection);
        if (owned)
            return;
        if (icon != null)
            icon.Color = lockedTint;
        RefreshRankLock(false);
    }

    void LoadIcon(string path)
    {
        if (icon != null)
            LocalizedSprite.LoadSpriteCollection(icon, path, owned);
    }

    void RefreshCountGroup()
    {
        if (countGroup == null)
            return;
        if (SaveManager.Data.HasDefaultVariant(0, itemId))
        {
            countGroup.SetActive(false);
            return;
        }
        countGroup.SetActive(hasCount);
        if (countLabel != null)
            countLabel.Text = PlayerNumbers.Whole(ItemCardEvents.OwnedCount(category, itemId));
        SetActive(lockMarker, !hasCount);
    }

    // Shows the highest rank above the player's that unlocks the item; the
    // last rank (reached at the maximum points) is not looked at.
    void RefreshRankLock(bool isOwned)
    {
        if (isOwned)
        {
            SetActive(lockMarker, false);
            return;
        }
        int unlockRank = -1;
        IRankTable ranks = FoundationServices.Ranks;
        int lastRank = ranks != null ? ranks.GetRankForPoints(ranks.GetMaxRankPoints()) : 0;
        int playerRank = SaveManager.Data.rank;
        for (int i = 0; i < lastRank; ++i)
        {
            if (i <= playerRank)
                continue;
            if (PriceCatalogue.Instance.GetRankUnlocks(category, i).Contains(itemId))
                unlockRank = i;
        }
        if (unlockRank >= 0)
        {
            SetActive(lockMarker, true);
            if (rankLabel != null)
            {
                rankLabel.gameObject.SetActive(true);
                rankLabel.Text = PlayerNumbers.Whole(unlockRank);
            }
            return;
        }
        SetActive(lockMarker, false);
        if (rankLabel != null)
            rankLabel.gameObject.SetActive(false);
    }
}
