using OrvexEngine;

// The game's multiplayer start routine. For a Bluetooth race it wires the
// race link to the transport, registers the race's game events in the one
// order every device uses (so their codes agree) and opens the peer picker.
public static class MultiplayerStart
{
    public const string BluetoothSessionIdentifier = "bt_game_session";
    // The ridge duel's hosted race: its players meet only each other, as
    // the two races load different levels.
    public const string DuelSessionIdentifier = "bt_duel_session";

    // Codes 0 to 11, in this order on every device.
    public static readonly string[] BluetoothEventNames =
    {
        BluetoothRaceLink.ReadyEvent,
        BluetoothRaceLink.SelectionAEvent,
        BluetoothRaceLink.SelectionBEvent,
        "mp_countdown",
        BluetoothRaceLink.RaceSeedEvent,
        "mp_track",
        BluetoothRaceLink.StartEvent,
        "mp_position",
        "mp_powerup",
        "mp_crash",
        // The two-device lobby's countdown and race-setup choice.
        "mp_lobby_countdown",
        "mp_lobby_choice",
    };

    public static void StartMultiplayer(MultiplayerMode mode, string sessionIdentifier = BluetoothSessionIdentifier)
    {
        if (mode != MultiplayerMode.Bluetooth)
        {
            Debug.LogWarning("Multiplayer: the start routine sets up Bluetooth races only, not " + mode);
            return;
        }
        MultiplayerState.Mode = MultiplayerMode.Bluetooth;
        var link = new BluetoothRaceLink();
        Bluetooth.EventReceiver = link;
        Bluetooth.OnPeerConnected = link.OnPeerConnected;
        Bluetooth.OnPeerDisconnected = link.OnPeerDisconnected;
        foreach (string name in BluetoothEventNames)
            RemoteEventName.Register(name);
        Bluetooth.StartWithPeerPicker(sessionIdentifier, false);
    }
}
