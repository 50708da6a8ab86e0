using System.Collections;
using OrvexEngine;

// A stand-alone tileset view: pressed, it saves the selection and holds a
// waiting popup open until the tileset transition reports ready, then shows
// the tileset's model.
public class TilesetPickView : BaseBehaviour
{
    public const string WaitingTextKey = "tileset_preparing";
    public const string ModelNameFormat = "tileset_preview";
    public const string CountFormat = "{0}/{1}";

    public UIItem selectButton;
    public LocalizedTemplateText image;
    public Component sprite;
    public GameObject currentMarker;
    public LocalizedTextMesh countLabel;
    public PopupDescriptor waitingPopup;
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
        EventBus.AddListener(TilesetSlotView.RiderSelectedEvent, this, p => Refresh());
    }

    // Nothing in the game hands a pick view its entry: a view without one
    // picks nothing.
    public void OnSelectClicked()
    {
        if (entry == null)
        {
            Debug.LogError("TilesetPickView " + name + " has no tileset to pick");
            return;
        }
        StartCoroutine(PickTileset());
    }

    public void Refresh()
    {
        if (entry == null)
            return;
        if (image != null)
            image.SetKey(entry.imageKey);
        var shown = sprite as ISpriteImage;
        if (shown != null)
            shown.SetSprite(entry.spriteName);
        if (currentMarker != null)
        {
            // The second stored tileset name is the one last raced.
            string last = SaveManager.Data.textA;
            currentMarker.SetActive(!string.IsNullOrEmpty(last) && last == entry.name);
        }
        if (countLabel != null)
            countLabel.Key = string.Format(CountFormat, 0, 0);
    }

    public void Update()
    {
        if (waitingPopup == null || !TilesetTransitionManager.Exists || !TilesetTransitionManager.Instance.IsReady())
            return;
        EventBus.Broadcast(PopupEvents.BusyFinished, true);
        waitingPopup = null;
    }

    public IEnumerator PickTileset()
    {
        yield return new WaitForEndOfFrame();
        SaveManager.Data.selectionName = entry.name;
        SaveManager.Save();
        EventBus.Broadcast(TilesetSlotView.SelectionChangedEvent);
        waitingPopup = new PopupKind32(LocalizationStringTable.Instance.GetString(WaitingTextKey));
        if (PopupManager.Instance != null)
            yield return PopupManager.Instance.Show(waitingPopup);
        if (ModelPresenter.Instance != null)
            ModelPresenter.Instance.ShowModel(string.Format(ModelNameFormat), false, false);
    }

    public override void OnDestroy()
    {
        EventBus.RemoveListenersOf(this);
    }
}
