using System.Text;
using Newtonsoft.Json;
using OrvexEngine;

// Nearby devices over peer-to-peer Wi-Fi. The plug-in finds peers (a browser
// or an advertiser) and moves raw byte blocks, one queue per sending peer;
// this component starts and stops the session, hears of peers through two
// callbacks, drains the received blocks every frame into the shared byte
// transport and serves the networked objects. Main thread only.
public sealed class iOSMultiPeer : ByteTransportBehaviour
{
    public delegate void PlayerStatusChangeDelegate(string displayName);

    public const string HelperObjectName = "MultiPeer";
    // The platform sessions start on; the Linux player reports it too.
    public const int PhonePlatform = 8;

    static IMultiPeerNative native = new MultiPeerNative();
    static readonly ByteTransportCore core = new ByteTransportCore(SendBytes);
    static iOSMultiPeer instance;
    static int objectIdCounter;

    public static PlayerStatusChangeDelegate OnPlayerConnected;
    public static PlayerStatusChangeDelegate OnPlayerDisconnected;

    // The engine's platform; tests put their own in place.
    public static System.Func<int> Platform = () => Application.platform;

    // The plug-in; tests put their own in place.
    public static IMultiPeerNative Native
    {
        get { return native; }
        set { native = value ?? new MultiPeerNative(); }
    }

    public static iOSMultiPeer Instance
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

    public static int ConnectedPeerCount { get; private set; }

    // The last State received, as the transport keeps it.
    public static Vector3 LastPosition
    {
        get { return core.LastStatePosition; }
    }

    public static Quaternion LastRotation
    {
        get { return core.LastStateRotation; }
    }

    public static Vector3 LastVelocity
    {
        get { return core.LastStateVelocity; }
    }

    // Between a spawned object's resource name and its id in its name.
    public const string SpawnSeparator = "#";

    public static void StartBrowser(MultiPeerSettings settings)
    {
        if (Begin(settings, false))
            native.StartBrowser();
    }

    public static void StartAdvertiser(MultiPeerSettings settings)
    {
        if (Begin(settings, true))
            native.StartAdvertiser();
    }

    // The common start; false when nothing is to be started.
    static bool Begin(MultiPeerSettings settings, bool advertising)
    {
        int platform = Platform();
        if (platform != PhonePlatform)
        {
            Debug.LogError("Multipeer: sessions do not start on platform " + platform);
            return false;
        }
        MultiplayerState.Claim(MultiplayerMode.PeerToPeerWifi);
        if (advertising && native.IsAdvertising())
            return false;
        NetTransports.Install(MultiplayerMode.PeerToPeerWifi, () => Instance.Transport, Unregister);
        AdoptObservers(core);
        Configure(settings);
        Create();
        return true;
    }

    public static void StopAdvertiserIfActive()
    {
        if (native.IsAdvertising())
            native.StopAdvertiser();
    }

    public static bool IsAdvertising()
    {
        return native.IsAdvertising();
    }

    // Handlers and process-message flag stay as they are.
    public static void Stop()
    {
        MultiplayerState.LocalPlayerIndex = 0;
        PlayerNumber = 1;
        core.Reset();
        objectIdCounter = 0;
        RemoteEventName.Clear();
        MultiplayerState.Release();
        ConnectedPeerCount = 0;
        if (instance != null)
            Destroy(instance.gameObject);
        instance = null;
        native.StopSession();
    }

    public static void Configure(MultiPeerSettings settings)
    {
        native.Configure(settings.ServiceType, settings.DisplayName, settings.MinimumPeerCount, settings.MaximumPeerCount,
                         PlayerDidConnect, PlayerDidDisconnect);
        OnPlayerConnected = settings.ConnectedHandler;
        OnPlayerDisconnected = settings.DisconnectedHandler;
    }

    public static iOSMultiPeer Create()
    {
        instance = MakeHelper(instance, HelperObjectName);
        return instance;
    }

    public static int NextObjectId()
    {
        ++objectIdCounter;
        return PlayerNumber * 1000 + objectIdCounter;
    }

    public static void SetConnectedHandler(PlayerStatusChangeDelegate handler)
    {
        OnPlayerConnected = handler;
    }

    public static void SetDisconnectedHandler(PlayerStatusChangeDelegate handler)
    {
        OnPlayerDisconnected = handler;
    }

    public static void Unregister(NetObserver observer)
    {
        Debug.Log("Multipeer: unregistering observer " + observer.NetworkId + "\n" + System.Environment.StackTrace);
        core.Observers.Unregister(observer);
    }

    public static void Send(BluetoothMessage message, int mode)
    {
        SendBytes(message.Data, mode);
    }

    // Modes other than 0 and 1 send nothing.
    public static void SendBytes(byte[] bytes, int mode)
    {
        if (mode == ByteTransportCore.Reliable || mode == ByteTransportCore.Unreliable)
            native.SendData(bytes, mode == ByteTransportCore.Reliable);
    }

    public static void SendBytesToPeers(byte[] bytes, int mode, string[] peers)
    {
        if (mode == ByteTransportCore.Reliable || mode == ByteTransportCore.Unreliable)
            native.SendDataToSpecificPeers(bytes, JsonConvert.SerializeObject(peers ?? new string[0]), mode == ByteTransportCore.Reliable);
    }

    // The second argument means nothing on this transport.
    public static void SendRemoteEvent(RemoteEventName eventName, bool buffered, int deliveryKind, params object[] values)
    {
        core.SendRemoteEvent(eventName, deliveryKind, values);
    }

    // Spawning (nothing in the game calls it): an owned instance of the
    // resource under the next object id, announced to the peers.
    public static GameObject NetInstantiate(string resourceName)
    {
        GameObject made = InstantiateResource(resourceName);
        if (made == null)
            return null;
        int id = NextObjectId();
        NetObserver observer = NetworkedPart(made);
        if (observer != null)
            observer.SetNetworkId(id);
        var message = new BluetoothMessage();
        message.WriteByte(NetMessageType.Spawn);
        message.WriteString(resourceName);
        message.WriteInt(id);
        SendBytes(message.Data, ByteTransportCore.Reliable);
        made.name = resourceName + SpawnSeparator + id;
        return made;
    }

    // The peer's instance of the resource: a mirror under the peer's id.
    public static GameObject SpawnRemote(string resourceName, int id)
    {
        GameObject made = InstantiateResource(resourceName);
        if (made == null)
            return null;
        NetObserver observer = NetworkedPart(made);
        if (observer != null)
        {
            observer.SetNetworkId(id);
            observer.SetIsLocal(false);
        }
        made.name = resourceName + SpawnSeparator + id;
        return made;
    }

    static GameObject InstantiateResource(string resourceName)
    {
        var original = Resources.Load(resourceName) as GameObject;
        if (original == null)
        {
            Debug.LogError("Multipeer: the resource " + resourceName + " is not a game object; nothing is spawned");
            return null;
        }
        return (GameObject)Instantiate(original);
    }

    static NetObserver NetworkedPart(GameObject made)
    {
        NetObserver observer = made.GetComponent<NetObserver>();
        if (observer == null)
            Debug.LogError("Multipeer: the spawned " + made.name + " has no NetObserver; it keeps no network id");
        return observer;
    }

    // This device becomes player 1 and tells the peer it is player 2.
    public static void SendPlayerNumberToPeer()
    {
        PlayerNumber = 1;
        core.SendPlayerNumber(2);
    }

    public static void RaiseDisconnected()
    {
        if (OnPlayerDisconnected != null)
            OnPlayerDisconnected(string.Empty);
    }

    // Handles a text's UTF-8 bytes as if they had been received.
    public void DispatchText(string text)
    {
        core.Dispatch(new BluetoothMessage(Encoding.UTF8.GetBytes(text ?? string.Empty)));
    }

    public override byte[] ReadNextMessage()
    {
        return native.NextMessage();
    }

    // The plug-in's callbacks.

    public static void PlayerDidConnect(string displayName)
    {
        if (OnPlayerConnected != null)
            OnPlayerConnected(displayName);
        StopAdvertiserIfActive();
        ++ConnectedPeerCount;
    }

    public static void PlayerDidDisconnect(string displayName)
    {
        if (OnPlayerDisconnected != null)
            OnPlayerDisconnected(displayName);
        --ConnectedPeerCount;
    }
}
