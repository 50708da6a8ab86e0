using OrvexEngine;

namespace Sample
{
    // The menu's "Two players" entry: the game's session starter meets the
    // other device over the nearby transport and, once the peer's
    // selections have arrived, the game's lobby opens over the menu. The
    // lobby loads the sample race when its countdown ends; both live beside
    // the boot level's objects so that the level change keeps them until the
    // race's objects are switched on.
    public static class SampleTwoPlayers
    {
        const string StarterName = "two players";
        const string LobbyName = "two players lobby";
        const string LastSwitchEvent = "SceneObjectSwitchC";
        static GameObject lobby;
        // The menu, hidden while the lobby shows over it.
        static GameObject menu;

        // The main menu's "two players" button (data of its prefab) begins it.
        public static void AddEntry(Transform layout)
        {
            menu = layout.gameObject;
            Transform button = layout.Find(StarterName);
            MenuButton entry = button != null ? button.GetComponent<MenuButton>() : null;
            if (entry == null)
            {
                Debug.LogError(SampleBoot.Prefix + " the main menu has no " + StarterName + " button");
                return;
            }
            entry.onFire = b => Begin();
        }

        static void Begin()
        {
            if (Bluetooth.IsStarted)
                return;
            if (!MultiplayerSessionStarter.Exists)
            {
                var holder = new GameObject(StarterName);
                Object.DontDestroyOnLoad(holder);
                holder.AddComponent<MultiplayerSessionStarter>();
            }
            LobbyServices.LoadRaceLevel = () => LevelLoader.Instance.LoadLevel(SampleBoot.RaceLevel, true, true);
            Debug.Log(SampleBoot.Prefix + " two players: looking for the other player");
            MultiplayerSessionStarter.Instance.StartSession(MultiplayerSessionStarter.BluetoothKind, OnCommand);
        }

        // The starter's and the lobby's commands: open the lobby, or back to
        // the menu when the peer was lost.
        static void OnCommand(int command, string[] arguments)
        {
            string text = arguments != null && arguments.Length > 0 ? arguments[0] : string.Empty;
            if (text == MultiplayerSessionStarter.OpenLobbyText)
                OpenLobby();
            else
                CloseLobby("back to the menu (" + text + ")");
        }

        static void OpenLobby()
        {
            if (lobby != null)
                return;
            lobby = new GameObject(LobbyName);
            Object.DontDestroyOnLoad(lobby);
            var screen = lobby.AddComponent<MultiplayerLobbyScreen>();
            screen.sendCommand = OnCommand;
            EventBus.AddListener(LastSwitchEvent, screen, payload => CloseLobby("the race is on"));
            Debug.Log(SampleBoot.Prefix + " two players: lobby as player " + (MultiplayerState.LocalPlayerIndex + 1) + " frame " + Time.frameCount);
            if (menu != null)
                menu.SetActive(false);
            screen.Show();
        }

        static void CloseLobby(string why)
        {
            Debug.Log(SampleBoot.Prefix + " two players: lobby closed, " + why + ", frame " + Time.frameCount);
            if (lobby != null)
                Object.Destroy(lobby);
            lobby = null;
            if (menu != null)
                menu.SetActive(true);
        }
    }
}
