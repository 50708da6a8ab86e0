using OrvexEngine;

// The developer menu. It takes itself out at start (its game object is gone
// at the end of the first frame, before anything is drawn), so its pages are
// never shown; it stays the owner of the values other areas read, which
// therefore keep their defaults: DebugToggle false, DebugText empty, the log
// console hidden.
public sealed class DebugMenu : MonoBehaviour
{
    public const string SelectEntryEvent = "DebugMenuSelectEntry";
    public const float ButtonWidthFactor = 0.31f;

    public static bool DebugToggle;
    // Every locked tileset behaves unlocked.
    public static bool UnlockEverything;
    public static string DebugText;

    // Set on the scene object: the look of the menu's buttons, whose style
    // (this background and text colour, ButtonWidthFactor of the screen's
    // width) is made with the immediate-mode GUI that draws the pages.
    public Texture2D buttonBackground;
    public Color buttonTextColour = Color.white;
    int selectedEntry = -1;

    static DebugMenu()
    {
        DebugText = string.Empty;
    }

    public int SelectedEntry
    {
        get { return selectedEntry; }
    }

    void Start()
    {
        Debug.Log("DebugMenu: started; its pages stay hidden and it takes itself out");
        Destroy(gameObject);
        EventBus.AddListener(SelectEntryEvent, this, OnSelectEntry);
    }

    void OnSelectEntry(EventPayload payload)
    {
        selectedEntry = payload.Get<int>(0);
    }

    void OnDestroy()
    {
        EventBus.RemoveListenersOf(this);
    }
}
