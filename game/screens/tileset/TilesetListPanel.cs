using System.Collections.Generic;
using OrvexEngine;

// The tileset popup's list: one slot view per tileset, made from the
// prefab's template, parented, then handed its entry. The marker sits on
// the slot of the saved selection.
public class TilesetListPanel : MonoBehaviour
{
    public TilesetSlotView slotTemplate;
    public string[] tilesetNames;
    public string[] spriteNames;
    public string[] imageKeys;
    public string[] lockedNames;
    public float spacing = 40f;
    public float top = 30f;
    public GameObject selectedMarker;
    public float markerX = 70f;

    public readonly List<TilesetSlotView> views = new List<TilesetSlotView>();

    public void Start()
    {
        Build();
        EventBus.AddListener(TilesetSlotView.SelectionChangedEvent, this, p => OnSelectionChanged());
        // The day's view announces its selection under its own event.
        EventBus.AddListener(DailyTilesetSlotView.DailySelectionEvent, this, p => OnSelectionChanged());
        ShowSelected();
    }

    void OnDestroy()
    {
        EventBus.RemoveListenersOf(this);
    }

    static string At(string[] list, int index)
    {
        return list != null && index < list.Length ? list[index] : null;
    }

    public static TilesetEntry EntryAt(TilesetListPanel list, int index)
    {
        string name = At(list.tilesetNames, index);
        return new TilesetEntry
        {
            name = name,
            spriteName = At(list.spriteNames, index),
            imageKey = At(list.imageKeys, index),
            locked = list.lockedNames != null && System.Array.IndexOf(list.lockedNames, name) >= 0,
        };
    }

    public void Build()
    {
        views.Clear();
        if (slotTemplate == null || tilesetNames == null)
            return;
        var shown = new List<string>();
        for (int i = 0; i < tilesetNames.Length; ++i)
        {
            var made = (GameObject)Instantiate(slotTemplate.gameObject);
            made.name = tilesetNames[i];
            made.transform.parent = transform;
            made.transform.localPosition = new Vector3(0f, top - i * spacing, -1f);
            made.SetActive(true);
            TilesetSlotView view = made.GetComponent<TilesetSlotView>();
            TilesetEntry entry = EntryAt(this, i);
            view.Data = entry;
            views.Add(view);
            shown.Add(entry.name + (TilesetSlotView.IsUnlocked(entry) ? " unlocked" : " locked"));
        }
        Debug.Log("Tilesets: " + string.Join(", ", shown.ToArray()));
    }

    void OnSelectionChanged()
    {
        Debug.Log("Tilesets: selected " + SaveManager.Data.GetSelectionNameOrDefault());
        ShowSelected();
    }

    public void ShowSelected()
    {
        if (selectedMarker == null)
            return;
        string selected = SaveManager.Data != null ? SaveManager.Data.GetSelectionNameOrDefault() : null;
        foreach (TilesetSlotView view in views)
        {
            if (view.Data == null || view.Data.name != selected)
                continue;
            Vector3 at = view.transform.localPosition;
            selectedMarker.transform.localPosition = new Vector3(markerX, at.y, at.z - 2f);
            selectedMarker.SetActive(true);
            return;
        }
        selectedMarker.SetActive(false);
    }
}
