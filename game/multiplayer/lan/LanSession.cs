using System;
using System.Collections.Generic;
using System.Net;
using System.Net.NetworkInformation;
using System.Net.Sockets;
using System.Threading;
using OrvexEngine;

// The Wi-Fi LAN transport: devices on one network find a host by local
// discovery on port 12783 and race over the UDP layer. One device hosts, the
// others are clients. A worker thread drains the UDP peer's queue and hands
// data to the main thread through lists locked on themselves; the component
// dispatches it there every frame. Public operations: main thread.
public sealed partial class LanSession : MonoBehaviour, INetTransport
{
    public const int DefaultPort = 12783;
    // The port the session binds and discovers on: the protocol's own;
    // tests take a free one so a player running beside them does not clash.
    public static int Port = DefaultPort;
    public const string ApplicationIdentifier = "lan-race-1";
    public const string HelperObjectName = "LanSession";
    public const int RoleNone = 0;
    public const int RoleHost = 1;
    public const int RoleClient = 2;

    public static LanSession Instance { get; private set; }
    public static UdpPeer Peer { get; private set; }
    static Thread worker;
    static volatile int role;
    public static string GameName { get; private set; }
    public static string DeviceName { get; private set; }
    public static int MaxConnections { get; private set; }
    static bool hostLoop = true;
    static bool shuttingDown;
    public static bool AcceptingConnections = true;
    public static bool ProcessMessages = true;

    static IRemoteEventReceiver eventReceiver;

    public static Action<UdpConnection> OnPeerConnected;
    public static Action<UdpConnection> OnPeerDisconnected;
    public static Action<IPEndPoint> OnHostFound;
    public static Action OnProbeReplied;

    static readonly List<BufferedEvent> bufferedEvents = new List<BufferedEvent>();
    static readonly ObserverTable observers = new ObserverTable();
    static int objectIdCounter;
    static IPAddress localAddress;

    // The address this device's peer binds: any address on a device; tests
    // give each process a loopback address of its own (LanNetworkSettings).
    public static IPAddress LocalAddress = LanNetworkSettings.InterfaceAddress();

    // Where discovery requests go instead of the broadcast address (see
    // UdpPeerConfiguration.DiscoveryTargets).
    public static readonly List<IPAddress> DiscoveryTargets = new List<IPAddress>();

    // Where the device name comes from; a host without one sets its own.
    public static Func<string> DeviceNameSource = () => SystemInfo.deviceName;

    static LanSession()
    {
        PlayerNumber = 1;
        DiscoveryTargets.AddRange(LanNetworkSettings.DiscoveryAddresses());
    }

    public static int Role
    {
        get { return role; }
    }

    public static int PlayerNumber { get; private set; }

    // The host this client joined: the one device whose PlayerNumber and
    // PeerList a client takes. Null on a host and before joining.
    static volatile IPEndPoint joinedHost;

    public static IPEndPoint JoinedHost
    {
        get { return joinedHost; }
    }

    // Every device of the session: the host and its clients.
    public static int SessionPlayers
    {
        get { return MaxConnections + 1; }
    }

    public static ObserverTable Observers
    {
        get { return observers; }
    }

    public static IRemoteEventReceiver EventReceiver
    {
        get { return eventReceiver; }
        set
        {
            IRemoteEventReceiver current = eventReceiver;
            if (current == null)
                eventReceiver = value;
            else
                lock (current)
                    eventReceiver = value;
        }
    }

    public static void StartPeer(int startRole, string gameName, bool runHostLoop, int maxConnections, bool pauseFlag)
    {
        DeviceName = DeviceNameSource();
        GameName = gameName ?? "";
        hostLoop = runHostLoop;
        MaxConnections = maxConnections;
        MultiplayerState.Claim(MultiplayerMode.Lan);
        NetTransports.Install(MultiplayerMode.Lan, () => Instance, Unregister);
        observers.AdoptAll();
        if (Instance == null)
        {
            var helper = new GameObject(HelperObjectName);
            helper.transform.position = Vector3.zero;
            Instance = helper.AddComponent<LanSession>();
            DontDestroyOnLoad(helper);
        }
        bool peerStarted = Peer == null;
        if (peerStarted)
        {
            var configuration = new UdpPeerConfiguration(ApplicationIdentifier)
            {
                Port = Port,
                LocalAddress = LocalAddress,
                MaximumConnections = maxConnections,
                // Introductions come from the lobby server alone.
                IsFacilitator = endPoint => LanLobbyClient.Enabled && LanLobbyClient.IsServer(endPoint),
            };
            configuration.DiscoveryTargets.AddRange(DiscoveryTargets);
            configuration.EnableMessageType(UdpMessageKind.UnconnectedData);
            configuration.EnableMessageType(UdpMessageKind.ConnectionApproval);
            configuration.EnableMessageType(UdpMessageKind.NatIntroductionSuccess);
            configuration.EnableMessageType(UdpMessageKind.ConnectionLatencyUpdated);
            var peer = new UdpPeer(configuration);
            try
            {
                peer.Start();
            }
            catch (SocketException failure)
            {
                // Another session of this device holds the port.
                Debug.LogError("LAN: cannot use port " + Port + " on " + LocalAddress + ": " + failure.Message);
                return;
            }
            Peer = peer;
            role = startRole;
            worker = new Thread(Instance.ReceiveLoop) { IsBackground = true, Name = "LanSession worker" };
            worker.Start();
        }
        // The loops run while their role holds, so they start once the
        // role is set: started before, the host loop would end at once.
        if (peerStarted && hostLoop)
            Instance.StartCoroutine(Instance.HostLoop());
        Instance.StartCoroutine(Instance.PingLoop());
        Debug.Log("LAN: session started with " + observers.Count + " network objects");
    }

    public static UdpConnection Connect(IPEndPoint endPoint, int newRole)
    {
        UdpPeer peer = Peer;
        if (peer == null)
        {
            Debug.LogWarning("LAN: connect without a session");
            return null;
        }
        SetRole(newRole);
        joinedHost = newRole == RoleClient ? endPoint : null;
        return peer.Connect(endPoint);
    }

    // Also called on the worker thread, so it logs through the buffer.
    public static void SetRole(int newRole)
    {
        role = newRole;
        if (newRole != RoleClient)
            joinedHost = null;
        ThreadLogBuffer.Log("LAN: role " + RoleName(newRole));
    }

    static string RoleName(int value)
    {
        switch (value)
        {
        case RoleHost: return "host";
        case RoleClient: return "client";
        default: return "none";
        }
    }

    public static void DiscoverLocalHosts()
    {
        UdpPeer peer = Peer;
        if (peer != null)
            peer.DiscoverLocalPeers(Port);
    }

    // Ends the session: the lobby leaves, the peer says goodbye and closes
    // its socket, the worker ends, and the static state starts over. The
    // peer and the component are ended each on its own, so neither outlives
    // the session when the other has gone already.
    public static void Shutdown(string reason)
    {
        if (shuttingDown)
            return;
        shuttingDown = true;
        try
        {
            if (LanLobbyClient.Enabled && LanLobbyClient.Active != null)
                LanLobbyClient.Active.Leave();
            UdpPeer peer = Peer;
            if (peer != null)
            {
                peer.Shutdown(reason);
                Peer = null;
                if (worker != null && worker != Thread.CurrentThread)
                    worker.Join();
                worker = null;
                Thread.Sleep(1);
            }
            lock (bufferedEvents)
                bufferedEvents.Clear();
            if (Instance != null)
            {
                lock (Instance.knownEndPoints)
                    Instance.knownEndPoints.Clear();
                Destroy(Instance.gameObject);
            }
            Instance = null;
            localAddress = null;
            PlayerNumber = 1;
            joinedHost = null;
            MultiplayerState.Release();
            EventReceiver = null;
            RemoteEventName.Clear();
            role = RoleNone;
        }
        finally
        {
            shuttingDown = false;
        }
    }

    // The device's IPv4 address: the one the peer binds when that is a
    // single address, else the first IPv4 address of a working network
    // interface other than loopback. Looked up once per session: the
    // callers ask every frame and from the worker, and a name lookup can
    // stall for seconds on a network without a name service.
    public static IPAddress LocalIPv4Address()
    {
        if (Peer == null)
            return null;
        if (localAddress == null)
            localAddress = FindLocalAddress();
        return localAddress;
    }

    static IPAddress FindLocalAddress()
    {
        if (!LocalAddress.Equals(IPAddress.Any) && LocalAddress.AddressFamily == AddressFamily.InterNetwork)
            return LocalAddress;
        foreach (NetworkInterface network in NetworkInterface.GetAllNetworkInterfaces())
        {
            if (network.OperationalStatus != OperationalStatus.Up || network.NetworkInterfaceType == NetworkInterfaceType.Loopback)
                continue;
            foreach (UnicastIPAddressInformation unicast in network.GetIPProperties().UnicastAddresses)
                if (unicast.Address.AddressFamily == AddressFamily.InterNetwork)
                    return unicast.Address;
        }
        return null;
    }

    public static string LocalAddressText()
    {
        IPAddress address = LocalIPv4Address();
        return address == null ? null : address.ToString();
    }

    public static int ConnectionCount()
    {
        UdpPeer peer = Peer;
        return peer == null ? 0 : peer.ConnectionsCount;
    }

    public static int NextObjectId()
    {
        ++objectIdCounter;
        return PlayerNumber * 1000 + objectIdCounter;
    }

    public static void Unregister(NetObserver observer)
    {
        Debug.Log("LAN: unregistering observer " + observer.NetworkId + "\n" + Environment.StackTrace);
        observers.Unregister(observer);
    }

    public void RegisterObserver(NetObserver observer)
    {
        observers.Register(observer);
    }

    public float NetworkTime()
    {
        return clock.NetworkTime;
    }

    public float AverageLatency()
    {
        return clock.AverageRoundTrip;
    }

    public RoundTripClock Clock
    {
        get { return clock; }
    }

    public static BufferedEvent[] BufferedEvents
    {
        get { lock (bufferedEvents) return bufferedEvents.ToArray(); }
    }

    void OnDestroy()
    {
        if (ReferenceEquals(Instance, this))
            Shutdown("the session object went away");
    }

    void OnApplicationQuit()
    {
        Shutdown("the game is quitting");
    }
}
