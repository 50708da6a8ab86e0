using OrvexEngine;

// Starts the two-device session with the peer picker and, once the peer's
// two saved selections have arrived (in either order), calls the menu back
// so that it can open the lobby. A peer lost before that ends the session
// and calls the menu back too, so that no session is left behind.
public sealed class MultiplayerSessionStarter : SingletonBehaviour<MultiplayerSessionStarter>
{
    public const int BluetoothKind = 3;
    public const int OpenLobbyCommand = 1;
    public const string OpenLobbyText = "lobby";
    public const int BackCommand = 0;
    public const string PeerLostText = "peer lost before the lobby";

    public System.Action<int, string[]> onReady;
    // The session the next start looks for; its peers look for the same one.
    public string sessionIdentifier = MultiplayerStart.BluetoothSessionIdentifier;
    public bool firstSelectionReceived;
    public bool secondSelectionReceived;

    // How the session itself is started; the multiplayer layer's start routine
    // registers the session's messages in the order both devices share.
    public static System.Action<string> StartTransport =
        session => MultiplayerStart.StartMultiplayer(MultiplayerMode.Bluetooth, session);

    public override void Start()
    {
        RegisterPeerHandlers();
    }

    public override void OnDestroy()
    {
        base.OnDestroy();
        EventBus.RemoveListenersOf(this);
    }

    public void StartSession(int kind, System.Action<int, string[]> ready)
    {
        onReady = ready;
        // A new session waits for its own peer's selections.
        firstSelectionReceived = false;
        secondSelectionReceived = false;
        if (kind != BluetoothKind)
            return;
        StartTransport(sessionIdentifier);
    }

    public void RegisterPeerHandlers()
    {
        EventBus.AddListener(BluetoothRaceLink.SelectionAEvent, this, OnPeerFirstSelection);
        EventBus.AddListener(BluetoothRaceLink.SelectionBEvent, this, OnPeerSecondSelection);
        EventBus.AddListener(BluetoothRaceLink.PeerLostEvent, this, OnPeerLost);
    }

    // Once the lobby is open it answers the loss itself. Before, a session
    // left started would keep the menu's entry from starting another and
    // make the next race a two-player race without the peer.
    public void OnPeerLost(EventPayload payload)
    {
        if (onReady == null)
            return;
        Debug.Log("Session starter: the peer was lost before the lobby; the session ends");
        Bluetooth.Stop();
        System.Action<int, string[]> ready = onReady;
        onReady = null;
        ready(BackCommand, new[] { PeerLostText });
    }

    // The player stopped looking before the other player was found.
    public void Cancel()
    {
        if (onReady == null)
            return;
        onReady = null;
        Bluetooth.Stop();
    }

    public void OnPeerFirstSelection(EventPayload payload)
    {
        Debug.Log("Session starter: the peer's first selection " + FirstText(payload));
        firstSelectionReceived = true;
        CheckReady();
    }

    public void OnPeerSecondSelection(EventPayload payload)
    {
        Debug.Log("Session starter: the peer's second selection " + FirstText(payload));
        secondSelectionReceived = true;
        CheckReady();
    }

    static string FirstText(EventPayload payload)
    {
        return payload.Count > 0 && payload.Is<string>(0) ? payload.Get<string>(0) : string.Empty;
    }

    public void CheckReady()
    {
        if (!firstSelectionReceived || !secondSelectionReceived)
            return;
        if (onReady == null)
        {
            Debug.Log("Session starter: both selections arrived and nobody waits for them");
            return;
        }
        LobbyServices.DeliverMessages(false);
        System.Action<int, string[]> ready = onReady;
        onReady = null;
        ready(OpenLobbyCommand, new[] { OpenLobbyText });
    }
}
