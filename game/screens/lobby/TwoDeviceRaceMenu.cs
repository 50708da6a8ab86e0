using System.Collections;
using OrvexEngine;

// The menu's entry to the two-device race, on its button: a press starts the
// session through the session starter and says, until the other player is
// found, that the game looks for them; closing that notice stops looking.
// Once the peer's selections are in, the lobby shows instead of the menu.
// The lobby outlives the menu's level, up to the race's last object switch;
// a lost peer brings the menu back and says the other player was lost.
// The ridge duel's host button begins an entry of its own, which has no
// button and looks for the duel's session.
public sealed class TwoDeviceRaceMenu : MonoBehaviour
{
    public const string StarterName = "two-device session";
    public const string LobbyName = "two-device lobby";
    public const string LookingKey = "two_players_looking";
    public const string PeerLostKey = "two_players_peer_lost";
    const string LastSwitchEvent = "SceneObjectSwitchC";
    const string NoticeKind = "NoticePanel";

    // Whether the looking notice is up, and whether the game (not the
    // player) is closing it.
    bool looking;
    bool closingLooking;

    // Hidden while the lobby shows over it.
    public GameObject menu;
    // The level the lobby loads when its countdown ends.
    public string raceLevel = LobbyServices.RaceLevelName;
    // The session its peer looks for too.
    public string sessionIdentifier = MultiplayerStart.BluetoothSessionIdentifier;
    // Begun by the component it belongs to rather than by a button of its own.
    public bool begunByOwner;

    // One lobby at a time, whichever menu opened it.
    static GameObject lobby;

    public static bool LobbyOpen
    {
        get { return lobby != null; }
    }

    public void Start()
    {
        if (begunByOwner)
            return;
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
        MultiplayerSessionStarter.Instance.sessionIdentifier = sessionIdentifier;
        MultiplayerSessionStarter.Instance.StartSession(MultiplayerSessionStarter.BluetoothKind, SendCommand);
        if (Bluetooth.IsStarted)
            StartCoroutine(ShowLooking());
    }

    IEnumerator ShowLooking()
    {
        // Over the menu (or the duel) that looks, dimmed behind it as under
        // every popup.
        PopupDescriptor notice = ScreenPopups.Message(ScreenPopups.Localized(LookingKey));
        looking = true;
        closingLooking = false;
        yield return ScreenPopups.Open(notice);
        bool byGame = closingLooking;
        looking = false;
        closingLooking = false;
        if (byGame || lobby != null || !MultiplayerSessionStarter.Exists)
            yield break;
        Debug.Log("TwoDeviceRaceMenu: the player stopped looking for the other player");
        MultiplayerSessionStarter.Instance.Cancel();
    }

    // A chooser the player declined ends the session without the menu's word.
    public void Update()
    {
        if (looking && !Bluetooth.IsStarted)
            CloseLooking();
    }

    // The lobby hides the menu and stops this entry's routines: the notice is
    // closed and counted closed at once.
    void CloseLooking()
    {
        if (!looking)
            return;
        looking = false;
        closingLooking = true;
        EventBus.Broadcast(PopupEvents.ClosePanelsOfKind, NoticeKind);
    }

    // The starter's and the lobby's commands: the lobby's text opens it,
    // any other text takes the menu back.
    public void SendCommand(int command, string[] arguments)
    {
        string text = arguments != null && arguments.Length > 0 ? arguments[0] : string.Empty;
        CloseLooking();
        if (text == MultiplayerSessionStarter.OpenLobbyText)
        {
            OpenLobby();
            return;
        }
        CloseLobby("back to the menu (" + text + ")");
        if (text == MultiplayerSessionStarter.PeerLostText || text == MultiplayerLobbyScreen.BackText)
            TellPeerLost();
    }

    // Without a word the menu would simply come back, as if the button had
    // done nothing. A menu gone with its level has nobody to tell.
    void TellPeerLost()
    {
        if (this == null || !gameObject.activeInHierarchy)
            return;
        Debug.Log("TwoDeviceRaceMenu: told the player the other player was lost");
        ScreenPopups.Open(ScreenPopups.Message(ScreenPopups.Localized(PeerLostKey)));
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
        {
            // Touch comes back with the close, not with the destruction at the
            // frame's end: a popup closing meanwhile would keep the lobby's
            // hold as the state to go back to, and the menu would take no touch.
            MenuScreen screen = lobby.GetComponent<MenuScreen>();
            if (screen != null)
                screen.RestoreTouchInput();
            Destroy(lobby);
        }
        lobby = null;
        if (menuToShow != null)
            menuToShow.SetActive(true);
    }
}
