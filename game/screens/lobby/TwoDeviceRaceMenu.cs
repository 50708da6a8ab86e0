using OrvexEngine;

// The menu's entry to the two-device race, on its button: a press starts the
// session through the session starter; once the peer's selections are in,
// the lobby shows instead of the menu. The lobby outlives the menu's level,
// up to the race's last object switch; a lost peer brings the menu back.
public sealed class TwoDeviceRaceMenu : MonoBehaviour
{
    public const string StarterName = "two-device session";
    public const string LobbyName = "two-device lobby";
    const string LastSwitchEvent = "SceneObjectSwitchC";

    // Hidden while the lobby shows over it.
    public GameObject menu;
    // The level the lobby loads when its countdown ends.
    public string raceLevel = LobbyServices.RaceLevelName;

    // One lobby at a time, whichever menu opened it.
    static GameObject lobby;

    public static bool LobbyOpen
    {
        get { return lobby != null; }
    }

    public void Start()
    {
        MenuButton button = GetComponent<MenuButton>();
        if (button == null)
        {
            Debug.LogError("TwoDeviceRaceMenu: " + name + " has no button");
            return;
        }
        button.onFire = b => Begin();
    }

    public void Begin()
    {
        if (Bluetooth.IsStarted)
            return;
        if (!MultiplayerSessionStarter.Exists)
        {
            var holder = new GameObject(StarterName);
            DontDestroyOnLoad(holder);
            holder.AddComponent<MultiplayerSessionStarter>();
        }
        Debug.Log("TwoDeviceRaceMenu: looking for the other player");
        MultiplayerSessionStarter.Instance.StartSession(MultiplayerSessionStarter.BluetoothKind, SendCommand);
    }

    // The starter's and the lobby's commands: the lobby's text opens it,
    // any other text takes the menu back.
    public void SendCommand(int command, string[] arguments)
    {
        string text = arguments != null && arguments.Length > 0 ? arguments[0] : string.Empty;
        if (text == MultiplayerSessionStarter.OpenLobbyText)
            OpenLobby();
        else
            CloseLobby("back to the menu (" + text + ")");
    }

    void OpenLobby()
    {
        if (lobby != null)
            return;
        lobby = new GameObject(LobbyName);
        DontDestroyOnLoad(lobby);
        var screen = lobby.AddComponent<MultiplayerLobbyScreen>();
        screen.raceLevel = raceLevel;
        screen.sendCommand = SendCommand;
        EventBus.AddListener(LastSwitchEvent, screen, payload => Close(null, "the race is on"));
        Debug.Log("TwoDeviceRaceMenu: lobby as player " + (MultiplayerState.LocalPlayerIndex + 1) + " frame " + Time.frameCount);
        if (menu != null)
            menu.SetActive(false);
        screen.Show();
    }

    void CloseLobby(string why)
    {
        Close(menu, why);
    }

    static void Close(GameObject menuToShow, string why)
    {
        Debug.Log("TwoDeviceRaceMenu: lobby closed, " + why + ", frame " + Time.frameCount);
        if (lobby != null)
            Destroy(lobby);
        lobby = null;
        if (menuToShow != null)
            menuToShow.SetActive(true);
    }
}
