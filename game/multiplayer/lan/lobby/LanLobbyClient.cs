using System.Collections.Generic;
using System.Net;
using System.Text;
using OrvexEngine;

// Meets other devices through the lobby server before a LAN race: announces
// this device, asks for the other hosts, asks to join them and answers the
// server's identity probes. Devices the server introduces punch each other,
// which gives each the other's endpoint; then one connects to the other in an
// order both sides agree on. All lobby traffic is unconnected messages of the
// LAN session's peer.
public sealed partial class LanLobbyClient : MonoBehaviour
{
    public const int DefaultServerPort = 31452;
    // The lobby server's port: the protocol's own; tests serve on a free one.
    public static int ServerPort = DefaultServerPort;
    public const byte AnnounceMessage = 0;
    public const byte HostListRequest = 1;
    public const byte JoinRequest = 2;
    public const byte Welcome = 5;
    public const byte HostList = 6;
    public const byte LeaveMessage = 7;
    public const byte Capacity = 8;
    public const byte Punch = 8;
    public const byte Notice = 9;
    public const byte CycleFailed = 10;
    public const byte Probe = 11;
    public const byte IdentityProbe = 11;
    public const byte Identity = 12;
    public const byte ProbeReply = 12;

    // The lobby server's address (an IP address text).
    public static string ServerAddress = "192.168.1.2";

    public static bool Enabled { get; private set; }
    public static LanLobbyClient Active { get; private set; }

    static readonly object targetLock = new object();
    static IPEndPoint connectTarget;
    static bool hasConnectTarget;

    readonly object sync = new object();
    readonly List<string> hostNames = new List<string>();
    readonly List<IPEndPoint> triedEndPoints = new List<IPEndPoint>();
    readonly Dictionary<UdpConnection, float> latencies = new Dictionary<UdpConnection, float>();

    public string LobbyId = "";
    public IPEndPoint PublicEndPoint;
    public int MaxPlayers = 1;
    public float ServerPingTime;
    public int ProbesSent;
    public int ReplyCount;
    public bool Probing;

    // Whether the component starts the lobby flow by itself (a scene may
    // run it by hand).
    public bool runOnStart = true;

    public static IPEndPoint ConnectTarget
    {
        get { lock (targetLock) return connectTarget; }
    }

    public static bool HasConnectTarget
    {
        get { lock (targetLock) return hasConnectTarget; }
    }

    public static void SetConnectTarget(IPEndPoint target)
    {
        lock (targetLock)
        {
            connectTarget = target;
            hasConnectTarget = true;
        }
    }

    public static void ClearConnectTarget()
    {
        lock (targetLock)
        {
            connectTarget = null;
            hasConnectTarget = false;
        }
    }

    public string[] HostNames
    {
        get { lock (sync) return hostNames.ToArray(); }
    }

    public void Enable()
    {
        Active = this;
        Enabled = true;
    }

    public void Disable()
    {
        Enabled = false;
        if (ReferenceEquals(Active, this))
            Active = null;
    }

    void OnEnable()
    {
        Enable();
    }

    void OnDisable()
    {
        Disable();
    }

    void Start()
    {
        if (runOnStart)
            StartCoroutine("MainRoutine");
    }

    public void HandleServerMessage(UdpIncomingMessage message)
    {
        byte type = 0;
        if (!MessageReads.Try(LanSession.UnconnectedLobby, () => type = message.ReadByte()))
            return;
        switch (type)
        {
        case Welcome:
            string id = null;
            IPEndPoint seen = null;
            if (!MessageReads.Try(LanSession.UnconnectedLobby, () =>
            {
                id = message.ReadString();
                seen = message.ReadEndPoint();
            }))
                return;
            LobbyId = id;
            PublicEndPoint = seen;
            Debug.Log("Lobby: this device is " + LobbyId);
            ReadHostList(message);
            break;
        case HostList:
            ReadHostList(message);
            break;
        case Notice:
            Debug.Log("Lobby: the server sends a notice");
            string text = null;
            if (MessageReads.Try(LanSession.UnconnectedLobby, () => text = message.ReadString()) && text.Length > 0)
                Debug.Log("Lobby: " + text);
            break;
        case IdentityProbe:
            string name = null;
            if (!MessageReads.Try(LanSession.UnconnectedLobby, () => name = message.ReadString()))
                return;
            if (name == LobbyId)
                SendIdentity(0, "");
            else
                SendIdentity(1, name);
            break;
        case ProbeReply:
            CountReply();
            break;
        default:
            break;
        }
    }

    // The names of the other hosts; registry hosts no longer listed go.
    public void ReadHostList(UdpIncomingMessage message)
    {
        var names = new List<string>();
        int count = 0;
        if (!MessageReads.Try(LanSession.UnconnectedLobby, () =>
        {
            count = message.ReadInt();
            if (count < 0 || count > message.Remaining / 4)
                throw new System.IndexOutOfRangeException("host count " + count + " with " + message.Remaining + " bytes left");
            for (int i = 0; i < count; ++i)
                names.Add(message.ReadString());
        }))
            return;
        var gone = new List<string>();
        lock (sync)
        {
            hostNames.Clear();
            foreach (string name in names)
                if (name != LobbyId)
                    hostNames.Add(name);
            foreach (LanHostEntry host in LanHostRegistry.Hosts)
                if (!hostNames.Contains(host.Name))
                    gone.Add(host.Name);
        }
        LanHostRegistry.RemoveHosts(gone);
        Debug.Log("Lobby: the server lists " + count + " hosts");
    }

    // Server messages count only from the lobby server itself.
    public static bool IsServer(IPEndPoint sender)
    {
        return sender != null && sender.Port == ServerPort && sender.Address.ToString() == ServerAddress;
    }

    public void SendToServer(UdpOutgoingMessage message)
    {
        UdpPeer peer = LanSession.Peer;
        if (peer != null)
            peer.SendUnconnectedMessage(message, ServerAddress, ServerPort);
    }

    // The probe, identity and cycle messages need the server's address as
    // an address, not a name.
    void SendToServerAddress(UdpOutgoingMessage message)
    {
        UdpPeer peer = LanSession.Peer;
        if (peer != null)
            peer.SendUnconnectedMessage(message, new IPEndPoint(IPAddress.Parse(ServerAddress), ServerPort));
    }

    public void Announce()
    {
        UdpOutgoingMessage message = Begin(AnnounceMessage);
        message.WriteFloat(ServerPingTime);
        IPAddress local = LanSession.LocalIPv4Address() ?? IPAddress.Any;
        UdpPeer peer = LanSession.Peer;
        message.WriteEndPoint(new IPEndPoint(local, peer != null ? peer.LocalEndPoint.Port : LanSession.Port));
        message.WriteString(LanSession.GameName);
        message.WriteInt(LanSession.MaxConnections);
        SendToServer(message);
    }

    public void RequestHostList()
    {
        UdpOutgoingMessage message = Begin(HostListRequest);
        message.WriteString(LobbyId);
        SendToServer(message);
    }

    public void RequestJoin(string hostName)
    {
        UdpOutgoingMessage message = Begin(JoinRequest);
        message.WriteString(LobbyId);
        message.WriteString(hostName);
        SendToServer(message);
        LanHostRegistry.AddPendingName(hostName);
    }

    public void Leave()
    {
        UdpOutgoingMessage message = Begin(LeaveMessage);
        message.WriteString(LobbyId);
        SendToServer(message);
        LobbyId = "";
        LanHostRegistry.ClearHosts();
    }

    public void ReportCapacity()
    {
        int connections = LanSession.ConnectionCount();
        if (connections >= MaxPlayers)
        {
            Leave();
            return;
        }
        UdpOutgoingMessage message = Begin(Capacity);
        message.WriteString(LobbyId);
        message.WriteInt(connections);
        SendToServer(message);
    }

    public void SendIdentity(byte kind, string text)
    {
        UdpOutgoingMessage message = Begin(Identity);
        message.WriteString(kind == 0 ? LobbyId : text);
        message.WriteByte(kind);
        SendToServerAddress(message);
    }

    // Devices of this /24 see each other directly; others get one Punch per
    // cycle.
    public void PunchTowards(IPEndPoint endPoint)
    {
        string local = LanSession.LocalAddressText();
        if (local != null && SameSubnet(endPoint.Address, IPAddress.Parse(local)))
            return;
        lock (sync)
        {
            foreach (IPEndPoint tried in triedEndPoints)
                if (tried.Equals(endPoint))
                    return;
            triedEndPoints.Add(endPoint);
        }
        ThreadLogBuffer.Log("Lobby: punching towards " + endPoint);
        UdpOutgoingMessage message = Begin(Punch);
        message.WriteString(LobbyId);
        message.WriteEndPoint(endPoint);
        UdpPeer peer = LanSession.Peer;
        if (peer != null)
            peer.SendUnconnectedMessage(message, endPoint);
    }

    public void SendLeaveTo(IPEndPoint endPoint)
    {
        UdpPeer peer = LanSession.Peer;
        if (peer != null)
            peer.SendUnconnectedMessage(Begin(LeaveMessage), endPoint);
    }

    public UdpConnection ConnectTo(string address, int port)
    {
        return ConnectTo(new IPEndPoint(IPAddress.Parse(address), port));
    }

    public UdpConnection ConnectTo(IPEndPoint endPoint)
    {
        return LanSession.Connect(endPoint, LanSession.RoleHost);
    }

    public void SetLatency(UdpConnection connection, float latency)
    {
        if (connection == null)
            return;
        lock (sync)
            latencies[connection] = latency;
    }

    public void ForgetConnection(UdpConnection connection)
    {
        if (connection == null)
            return;
        lock (sync)
            latencies.Remove(connection);
    }

    public void AddHostFromPunch(string name, IPEndPoint sender)
    {
        LanHostRegistry.AddHost(name, sender, PublicEndPoint);
    }

    public void ConnectionRefused(string reason, IPEndPoint sender)
    {
        Debug.Log("Lobby: " + sender + " refused the connection: " + reason);
        LanSession.SetRole(LanSession.RoleHost);
    }

    public string StatusText()
    {
        var text = new StringBuilder();
        UdpPeer peer = LanSession.Peer;
        if (peer != null)
            text.Append("sent " + peer.SentDatagrams + ", received " + peer.ReceivedDatagrams + "\n");
        lock (sync)
            foreach (KeyValuePair<UdpConnection, float> entry in latencies)
                text.Append(entry.Key + ": " + entry.Value + "\n");
        return text.ToString();
    }

    public void CountReply()
    {
        ++ReplyCount;
    }

    public static float DefaultCapacity()
    {
        return 100.0f;
    }

    // True when the first three bytes of the two IPv4 addresses match.
    public static bool SameSubnet(IPAddress a, IPAddress b)
    {
        byte[] first = a.GetAddressBytes(), second = b.GetAddressBytes();
        return first.Length == 4 && second.Length == 4 && first[0] == second[0] && first[1] == second[1] && first[2] == second[2];
    }

    // -1 when a is the greater at the first differing address byte (then
    // port), 1 when it is the smaller, 0 when both match.
    public static int CompareEndPoints(IPEndPoint a, IPEndPoint b)
    {
        if (a == null || b == null)
            return 0;
        byte[] first = a.Address.GetAddressBytes(), second = b.Address.GetAddressBytes();
        for (int i = 0; i < System.Math.Min(first.Length, second.Length); ++i)
            if (first[i] != second[i])
                return first[i] > second[i] ? -1 : 1;
        if (a.Port != b.Port)
            return a.Port > b.Port ? -1 : 1;
        return 0;
    }

    static UdpOutgoingMessage Begin(byte type)
    {
        var message = new UdpOutgoingMessage();
        message.WriteByte(type);
        return message;
    }
}
