using System;
using System.Collections;
using OrvexEngine;

// Two devices near each other over a Bluetooth peer session. The plug-in
// finds the peer and moves raw byte blocks; this component starts and stops
// the session, takes the plug-in's notifications, drains the received blocks
// every frame into the shared byte transport and serves the networked
// objects. Main thread only.
public sealed class Bluetooth : ByteTransportBehaviour
{
    public const string HelperObjectName = "Bluetooth";
    const float PeerConnectedDelay = 0.15f;
    // A connected peer pings once a second: one that sends nothing for this
    // long (hung, or its device gone without a word) is taken as gone, so
    // that it never holds the other player's race. The silence counts from
    // the peer's first word: until then its player may still be answering
    // its own chooser, and this player's looking notice, whose close stops
    // looking, stands meanwhile.
    public const double SilenceLimit = 5.0;
    // The silence counts the time this side listened: of a frame longer than
    // this (its own level load, a stall of its machine), only this much, so
    // that both players loading the race at once do not give each other up.
    public const double ListenedPerFrame = 0.5;
    // A side back from away (its window unfocused, its app in the
    // background) that sent nothing for nearly the peer's limit takes the
    // session as lost by its own silence: the peer has given it up, or will
    // before it hears again. The margin covers the word's way between them.
    public const double AwayMargin = 0.25;
    static readonly System.Diagnostics.Stopwatch wallClock = System.Diagnostics.Stopwatch.StartNew();
    // Seconds of the wall clock; tests move their own.
    public static Func<double> WallClock = () => wallClock.Elapsed.TotalSeconds;
    static string connectedPeer = string.Empty;
    // Whether this session's connection was reported; its blocks wait for it.
    static bool connectionReported;
    double silence;
    double lastListened;
    bool peerHeard;
    // When this side last sent the peer anything, on the wall clock.
    static double lastSent;

    static IBluetoothNative native = new BluetoothNative();
    static readonly ByteTransportCore core = new ByteTransportCore(SendBytes);
    static Bluetooth instance;
    static bool started;
    static string localPeerId = string.Empty;
    static int objectIdCounter;

    public static Action<string> OnPeerConnected;
    public static Action<string> OnPeerDisconnected;
    public static Action OnPickerDismissed;

    static Bluetooth()
    {
        ConnectionPlayerNumber = 1;
    }

    // The plug-in; tests put their own in place.
    public static IBluetoothNative Native
    {
        get { return native; }
        set { native = value ?? new BluetoothNative(); }
    }

    public static Bluetooth Instance
    {
        get
        {
            if (instance == null)
                Create();
            return instance;
        }
    }

    public static ByteTransportCore Core
    {
        get { return core; }
    }

    protected override ByteTransportCore TransportCore
    {
        get { return core; }
    }

    public static IRemoteEventReceiver EventReceiver
    {
        get { return core.EventReceiver; }
        set { core.EventReceiver = value; }
    }

    public static bool ProcessGameMessages
    {
        get { return core.ProcessGameMessages; }
        set { core.ProcessGameMessages = value; }
    }

    public static int PlayerNumber
    {
        get { return core.PlayerNumber; }
        set { core.PlayerNumber = value; }
    }

    // The player number the peer-id comparison gave at connection; 0 once
    // stopped. PlayerNumber messages leave it alone.
    public static int ConnectionPlayerNumber { get; private set; }

    public static int ConnectedPeerCount { get; private set; }

    // The last session ended because this side fell silent (away longer
    // than the peer waits), not because the peer went; until the next
    // connection.
    public static bool LostByOwnSilence { get; private set; }

    // This side's silence as the peer counts it, at most.
    static double OwnSilence
    {
        get { return WallClock() - lastSent; }
    }

    static bool SilentTooLongForThePeer
    {
        get { return OwnSilence >= SilenceLimit - AwayMargin; }
    }

    public static bool IsStarted
    {
        get { return started; }
    }

    // The chooser's words in the game's language ({0}: the other's name).
    public const string ChooserTitleKey = "two_players_chooser_title";
    public const string ChooserNearbyKey = "two_players_chooser_nearby";
    public const string ChooserCancelKey = "two_players_chooser_cancel";
    public const string ChooserGoneKey = "two_players_chooser_gone";
    public const string ChooserOkKey = "two_players_chooser_ok";

    // The flag is kept for the callers' sake; it changes nothing.
    public static void StartWithPeerPicker(string sessionIdentifier, bool flag)
    {
        native.SetChooserTexts(ChooserText(ChooserTitleKey), ChooserText(ChooserNearbyKey), ChooserText(ChooserCancelKey),
                               ChooserText(ChooserGoneKey), ChooserText(ChooserOkKey));
        MultiplayerState.Claim(MultiplayerMode.Bluetooth);
        NetTransports.Install(MultiplayerMode.Bluetooth, () => Instance.Transport, Unregister);
        AdoptObservers(core);
        started = true;
        connectionReported = false;
        LostByOwnSilence = false;
        Create();
        Debug.Log("Bluetooth: showing the peer picker");
        native.StartWithPeerPicker(sessionIdentifier);
    }

    // Empty where the game's tables have no such text: the plug-in's own then.
    static string ChooserText(string key)
    {
        LocalizationStringTable texts = LocalizationStringTable.Instance;
        return texts.HasKey(key) ? texts.GetString(key) : string.Empty;
    }

    public static void Stop()
    {
        PeerNameLists.ClearAll();
        PendingInviteSlot.Clear();
        MultiplayerState.LocalPlayerIndex = 0;
        core.Reset();
        objectIdCounter = 0;
        RemoteEventName.Clear();
        ConnectionPlayerNumber = 0;
        MultiplayerState.Release();
        ConnectedPeerCount = 0;
        connectionReported = false;
        started = false;
        if (instance != null)
            Destroy(instance.gameObject);
        instance = null;
        native.Stop();
    }

    public static Bluetooth Create()
    {
        instance = MakeHelper(instance, HelperObjectName);
        return instance;
    }

    public static void Send(BluetoothMessage message, int mode)
    {
        SendBytes(message.Data, mode);
    }

    // Modes other than 0 and 1 send nothing.
    public static void SendBytes(byte[] bytes, int mode)
    {
        if (mode != ByteTransportCore.Reliable && mode != ByteTransportCore.Unreliable)
            return;
        native.Send(bytes, mode);
        lastSent = WallClock();
    }

    // The buffered flag means nothing on this transport.
    public static void SendRemoteEvent(RemoteEventName eventName, bool buffered, int deliveryKind, params object[] values)
    {
        core.SendRemoteEvent(eventName, deliveryKind, values);
    }

    public static int NextObjectId()
    {
        ++objectIdCounter;
        return PlayerNumber * 1000 + objectIdCounter;
    }

    public static void Unregister(NetObserver observer)
    {
        Debug.Log("Bluetooth: unregistering observer " + observer.NetworkId + "\n" + Environment.StackTrace);
        core.Observers.Unregister(observer);
    }

    // The peer's blocks and the report of its connection can come in one
    // frame (a chooser held the connection back); the report comes after the
    // frame's updates and fixes this device's player number, which the
    // blocks (the peer's selections that open the lobby) rely on.
    public override byte[] ReadNextMessage()
    {
        return connectionReported ? native.NextMessage() : null;
    }

    protected override void AfterReceive(bool heard)
    {
        double now = WallClock();
        double listened = Math.Min(now - lastListened, ListenedPerFrame);
        lastListened = now;
        peerHeard = peerHeard || heard;
        if (heard || !peerHeard || ConnectedPeerCount <= 0)
        {
            silence = 0;
            return;
        }
        silence += listened;
        if (silence < SilenceLimit)
            return;
        Debug.LogWarning("Bluetooth: peer " + connectedPeer + " sent nothing for " + SilenceLimit +
                         " seconds; the session with it ends");
        native.Stop();
        ReportDisconnected(connectedPeer);
    }

    // Notifications of the plug-in, delivered to the helper object by name.

    void SetPeerID(string id)
    {
        localPeerId = id ?? string.Empty;
    }

    void BTPeerConnected(string peer)
    {
        Debug.Log("Bluetooth: peer connected " + peer);
        if (started)
        {
            int local, remote;
            if (!int.TryParse(localPeerId, out local) || !int.TryParse(peer, out remote))
            {
                // Without comparable ids neither side can tell who is player 1.
                Debug.LogError("Bluetooth: peer ids '" + localPeerId + "' and '" + peer + "' are not numbers; connection ignored");
                return;
            }
            int number = local > remote ? 1 : 2;
            core.FixNumbersAtConnection(number);
            ConnectionPlayerNumber = number;
            MultiplayerState.LocalPlayerIndex = number - 1;
        }
        connectedPeer = peer ?? string.Empty;
        connectionReported = true;
        LostByOwnSilence = false;
        lastSent = WallClock();
        silence = 0;
        peerHeard = false;
        lastListened = WallClock();
        if (OnPeerConnected != null)
            StartCoroutine(ReportPeerConnected(peer));
        else
            Debug.Log("Bluetooth: nobody listens for connected peers");
        ++ConnectedPeerCount;
    }

    IEnumerator ReportPeerConnected(string peer)
    {
        yield return new WaitForSeconds(PeerConnectedDelay);
        // The listener may have gone during the wait.
        Action<string> listener = OnPeerConnected;
        if (listener != null)
            listener(peer);
    }

    void BTPeerDisconnected(string peer)
    {
        // A peer that goes while this side was silent that long gave it up.
        if (ConnectedPeerCount > 0 && !LostByOwnSilence && SilentTooLongForThePeer)
        {
            Debug.Log("Bluetooth: this side had sent nothing for " + SecondsText(OwnSilence) + " seconds; the peer gave it up");
            LostByOwnSilence = true;
        }
        ReportDisconnected(peer);
    }

    void ReportDisconnected(string peer)
    {
        Debug.Log("Bluetooth: peer disconnected " + peer);
        if (OnPeerDisconnected != null)
        {
            Debug.Log("Bluetooth: reporting the disconnection");
            OnPeerDisconnected(peer);
        }
        // A listener that stopped the session (the lobby, the session
        // starter) has set the count to 0: below that the next session's
        // peer would count 0 and never be given up when silent.
        if (ConnectedPeerCount > 0)
            --ConnectedPeerCount;
    }

    void PlayerDismissedPeerPicker(string unused)
    {
        Debug.Log("Bluetooth: the peer picker was dismissed");
        if (OnPickerDismissed != null)
            OnPickerDismissed();
        started = false;
        Stop();
    }

    // The player is shutting down: the session ends, the static state stays.
    void OnApplicationQuit()
    {
        native.Stop();
        if (OnPeerDisconnected != null)
            OnPeerDisconnected(string.Empty);
    }

    void OnApplicationPause(bool paused)
    {
        Debug.Log("Bluetooth: application paused " + paused);
        if (paused || !connectionReported || ConnectedPeerCount <= 0)
            return;
        if (!SilentTooLongForThePeer)
        {
            // Heard at once, before the peer's count reaches its limit.
            core.SendPing();
            return;
        }
        Debug.Log("Bluetooth: this side was away and sent nothing for " + SecondsText(OwnSilence) +
                  " seconds; the session with peer " + connectedPeer + " ends");
        LostByOwnSilence = true;
        native.Stop();
        ReportDisconnected(connectedPeer);
    }

    static string SecondsText(double seconds)
    {
        return seconds.ToString("0.0", System.Globalization.CultureInfo.InvariantCulture);
    }
}
