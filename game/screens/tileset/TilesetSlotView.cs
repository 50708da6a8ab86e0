using System.Collections;
using OrvexEngine;

// A tileset in a menu list: its images, locked or unlocked, selected when
// pressed. The selection is saved a frame after the press and announced.
public class TilesetSlotView : BaseBehaviour
{
    public const string RiderSelectedEvent = RaceBriefingPanel.RiderSelectedEvent;
    // [string source]
    public const string SelectionChangedEvent = "TilesetSelectionChanged";
    public const string SelectionSource = "tileset_slot";

    public UIItem selectButton;
    public LocalizedTemplateText primaryImage, secondaryImage;
    public Component tilesetSprite;
    public GameObject tutorialMarker;
    public GameObject lockedMarker;
    public TilesetEntry entry;

    public TilesetEntry Data
    {
        get { return entry; }
        set
        {
            entry = value;
            Refresh();
        }
    }

    public override void Awake()
    {
        if (selectButton != null)
            selectButton.onClick = b => OnSelectClicked();
        EventBus.AddListener(RiderSelectedEvent, this, p => Refresh());
        EventBus.AddListener(SelectionChangedEvent, this, p => Refresh());
    }

    public void OnSelectClicked()
    {
        StartCoroutine(CreateSelectRoutine());
    }

    public virtual IEnumerator CreateSelectRoutine()
    {
        return SelectTileset();
    }

    // Only the listeners go; the base teardown is not this view's to run.
    public override void OnDestroy()
    {
        EventBus.RemoveListenersOf(this);
    }

    public static bool IsUnlocked(TilesetEntry shown)
    {
        return !shown.locked || DebugMenu.UnlockEverything;
    }

    public void Refresh()
    {
        if (entry == null)
            return;
        if (primaryImage != null)
        {
            primaryImage.SetKey(entry.imageKey);
            if (secondaryImage != null)
                secondaryImage.SetKey(entry.imageKey);
        }
        if (tutorialMarker != null)
            tutorialMarker.SetActive(Tutorial.IsRunning());
        bool unlocked = IsUnlocked(entry);
        if (tilesetSprite != null)
            LocalizedSprite.SetSpriteAndShader(tilesetSprite, entry.spriteName, unlocked);
        if (lockedMarker != null)
            lockedMarker.SetActive(!unlocked);
        if (selectButton != null)
            selectButton.gameObject.SetActive(unlocked);
    }

    public IEnumerator SelectTileset()
    {
        yield return StartCoroutine(SaveSelection(SelectionChangedEvent, SelectionSource));
    }

    // One frame after the press: the selection is stored, saved and announced.
    protected IEnumerator SaveSelection(string announcement, string source)
    {
        yield return new WaitForEndOfFrame();
        SaveManager.Data.selectionName = entry.name;
        SaveManager.Save();
        EventBus.Broadcast(announcement, source);
    }
}
