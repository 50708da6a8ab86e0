using OrvexEngine;

// Opens the world map in the menus: installs the map's services where the
// menus have none yet (the globe's worlds from the content catalogue, the
// screen's and the nodes' services), then wakes the screen, which the
// prefab keeps inactive until they are in place. Its close button ends the
// map's popup.
public sealed class WorldMapSetup : MonoBehaviour
{
    public GameObject screenRoot;
    public MenuButton closeButton;

    public void Awake()
    {
        Install();
        if (closeButton != null)
            closeButton.onFire = b => Close();
        if (screenRoot == null)
        {
            Debug.LogError("WorldMapSetup: no world map screen to wake");
            return;
        }
        screenRoot.SetActive(true);
    }

    public void Close()
    {
        MenuPanel panel = GetComponent<MenuPanel>();
        if (panel != null)
            panel.Close(new EventPayload(new object[] { MenuPanel.CancelResult }));
    }

    public static void Install()
    {
        if (WorldMapScreen.Services == null)
            WorldMapScreen.Services = new GameWorldMapServices();
        if (MapNodeServices.Current == null)
            MapNodeServices.Current = new GameMapNodeServices();
        GlobeServices.Worlds = () => CatalogGlobeWorld.FromCatalog(ContentCatalog.Instance);
        GlobeServices.IsUnlocked = level =>
        {
            ContentDefinition definition = ContentCatalog.Instance.TryGetDefinition(level.Id);
            return definition != null && ContentCatalog.Instance.IsUnlockable(definition, true);
        };
    }
}
