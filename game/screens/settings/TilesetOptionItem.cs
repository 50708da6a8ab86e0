using System.Collections;
using OrvexEngine;

// One tileset of the options list. Its state objects stay hidden until the
// tileset's bundle is downloaded; choosing another tileset shows a notice
// and announces when the world has switched.
public class TilesetOptionItem : MonoBehaviour
{
    public const string SelectionChangedEvent = ItemChoicePopup.SelectionChangedEvent;
    public const string PanelsRefreshEvent = "PanelsRefresh";
    public const string SwitchingNoticeKey = "tileset_switching";
    // The text pack names each tile set under its own key.
    public const string NameKeyPrefix = "tileset_";
    public const string NameKeySuffix = "_name";
    public const float AnnounceDelay = 1f;

    public string tilesetName;
    public GameObject selectableState;
    public GameObject selectedState;
    // Always hidden by a refresh.
    public GameObject thirdState;
    public LocalizedTextMesh nameText;
    bool setUp;

    // An item placed with its tile set's name sets itself up for it.
    public void Start()
    {
        if (!setUp && !string.IsNullOrEmpty(tilesetName))
            Setup(tilesetName);
    }

    public void Setup(string tileset)
    {
        setUp = true;
        tilesetName = tileset;
        if (nameText != null)
            nameText.Key = LocalizationStringTable.Instance.GetString(NameKey(tileset));
        EventBus.RemoveListenersOf(this);
        EventBus.AddListener(SelectionChangedEvent, this, p => OnSelectionChanged());
        RefreshState();
        StartCoroutine(WaitForBundle());
    }

    public static string NameKey(string tileset)
    {
        return NameKeyPrefix + (tileset ?? string.Empty).ToLowerInvariant() + NameKeySuffix;
    }

    void OnDestroy()
    {
        EventBus.RemoveListenersOf(this);
    }

    public void RefreshState()
    {
        bool selected = SaveManager.Data.GetSelectionNameOrDefault() == tilesetName;
        MenuScreen.SetShown(selectedState, selected);
        MenuScreen.SetShown(selectableState, !selected);
        MenuScreen.SetShown(thirdState, false);
    }

    public void OnSelectionChanged()
    {
        string shown = TilesetTransitionManager.Exists ? TilesetTransitionManager.Instance.CurrentTileset : null;
        if (SaveManager.Data.GetSelectionNameOrDefault() == shown)
            return;
        RefreshState();
        ScreenPopups.Open(ScreenPopups.Status(ScreenPopups.Localized(SwitchingNoticeKey)));
        StartCoroutine(AnnounceTilesetReady());
    }

    bool BundleDownloaded
    {
        get { return tilesetName != null && BundleDownloader.AvailableCategories.Contains(tilesetName.ToLowerInvariant()); }
    }

    IEnumerator WaitForBundle()
    {
        if (!BundleDownloader.Exists)
        {
            RefreshState();
            yield break;
        }
        while (!BundleDownloaded)
        {
            HideIfShown(selectableState);
            HideIfShown(selectedState);
            HideIfShown(thirdState);
            yield return new WaitForEndOfFrame();
        }
        RefreshState();
    }

    IEnumerator AnnounceTilesetReady()
    {
        yield return new WaitForSeconds(AnnounceDelay);
        while (!TilesetTransitionManager.Exists || !TilesetTransitionManager.Instance.IsReady())
            yield return new WaitForEndOfFrame();
        // The switching notice waits on the world; once it is ready the notice goes at once.
        EventBus.Broadcast(PopupEvents.BusyFinished, true);
        EventBus.Broadcast(PanelsRefreshEvent);
    }

    static void HideIfShown(GameObject part)
    {
        if (part != null && part.activeSelf)
            part.SetActive(false);
    }
}
