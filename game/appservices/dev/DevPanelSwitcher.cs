#if DEVELOPMENT_BUILD
using OrvexEngine;

// What a development build's start scene shows of its developer panels: one
// button at the bottom's centre that opens the list, below the menu's
// buttons and between the race's steering buttons, and in a column at the
// screen's right edge a button per panel (its object's name) that shows
// that panel alone, and one that hides it. Each panel sits on an object of
// its own, inactive until it is chosen, so a panel starts (a LAN session,
// say) only when a developer asks for it. The panels' objects are kept across level loads with this one.
public class DevPanelSwitcher : BaseBehaviour
{
    public const string OpenCaption = "Developer";
    public const string HideCaption = "Hide panel";
    public const float ColumnWidth = 150f;
    public const float OpenerWidth = 100f;
    // A button's height: alone, without its margins (it then fits under a
    // small screen's bottom row); in the column, with them.
    public const float OpenerHeight = 22f;
    public const float RowHeight = 26f;

    // Scene settings: the panels' objects, in the list's order.
    public GameObject[] panels;

    bool listOpen;
    GameObject shown;

    public bool ListOpen
    {
        get { return listOpen; }
    }

    public GameObject Shown
    {
        get { return shown; }
    }

    public override void Awake()
    {
        base.Awake();
        DontDestroyOnLoad(gameObject);
        foreach (GameObject panel in Panels())
        {
            panel.SetActive(false);
            DontDestroyOnLoad(panel);
        }
    }

    public void OnGUI()
    {
        GUIAutoLayout.BeginRegion(new Rect((Screen.width - OpenerWidth) / 2f, Screen.height - OpenerHeight, OpenerWidth,
                                           OpenerHeight));
        DrawOpener(DevLayout.Current);
        GUIAutoLayout.EndRegion();
        GUIAutoLayout.BeginRegion(new Rect(Screen.width - ColumnWidth, RowHeight, ColumnWidth, Screen.height - RowHeight));
        DrawList(DevLayout.Current);
        GUIAutoLayout.EndRegion();
    }

    public void Draw(IDevLayout gui)
    {
        DrawOpener(gui);
        DrawList(gui);
    }

    void DrawOpener(IDevLayout gui)
    {
        if (gui.Button(OpenCaption))
            listOpen = !listOpen;
    }

    void DrawList(IDevLayout gui)
    {
        if (!listOpen)
            return;
        foreach (GameObject panel in Panels())
            if (gui.Button(panel.name))
                Show(panel);
        if (shown != null && gui.Button(HideCaption))
            Show(null);
    }

    public void Show(GameObject panel)
    {
        if (shown != null && shown != panel)
            shown.SetActive(false);
        shown = panel;
        if (panel == null)
            return;
        panel.SetActive(true);
        Debug.Log("Developer panels: showing " + panel.name);
    }

    GameObject[] Panels()
    {
        if (panels == null)
            return new GameObject[0];
        return System.Array.FindAll(panels, panel => panel != null);
    }
}
#endif
