using System;
using System.Collections.Concurrent;
using System.Collections.Generic;
using System.Diagnostics;
using System.Net;
using System.Net.Sockets;
using System.Threading;

// A UDP peer: one socket, a network thread that reads datagrams, keeps the
// connections (handshake, acknowledgements, resends, latency, time-outs)
// and queues what the owner should see; the owner drains the queue with
// ReadMessage on any thread and sends from any thread.
//
// Every datagram is checked: one cut short, with a length beyond its end, of
// an unknown frame type or of another application is dropped with one
// warning. Connection frames count only from the endpoint of an existing
// connection; unconnected messages are open to every sender.
public partial class UdpPeer
{
    public const int MaxQueuedMessages = 4096;
    const double ConnectRetryInterval = 0.25;
    const double ConnectTimeout = 5.0;
    const double ResendInterval = 0.2;
    const double ConnectionTimeout = 10.0;
    const double LatencyInterval = 1.0;

    readonly UdpPeerConfiguration configuration;
    readonly object sync = new object();
    readonly Dictionary<string, UdpConnection> connections = new Dictionary<string, UdpConnection>();
    readonly ConcurrentQueue<UdpIncomingMessage> incoming = new ConcurrentQueue<UdpIncomingMessage>();
    readonly Stopwatch clock = Stopwatch.StartNew();
    Socket socket;
    Thread networkThread;
    volatile bool running;
    int dropped;

    public UdpPeer(UdpPeerConfiguration configuration)
    {
        this.configuration = configuration;
    }

    public UdpPeerConfiguration Configuration
    {
        get { return configuration; }
    }

    public IPEndPoint LocalEndPoint { get; private set; }

    public long SentDatagrams { get; private set; }
    public long ReceivedDatagrams { get; private set; }

    public bool IsRunning
    {
        get { return running; }
    }

    // Binds the socket and starts the network thread; fails with a
    // SocketException when the address and port are taken.
    public void Start()
    {
        if (running)
            return;
        socket = new Socket(AddressFamily.InterNetwork, SocketType.Dgram, ProtocolType.Udp);
        socket.EnableBroadcast = true;
        // The class library turns address reuse on by default, which would
        // let a second session share the port and take its datagrams.
        socket.SetSocketOption(SocketOptionLevel.Socket, SocketOptionName.ReuseAddress, false);
        socket.Bind(new IPEndPoint(configuration.LocalAddress, configuration.Port));
        LocalEndPoint = (IPEndPoint)socket.LocalEndPoint;
        running = true;
        networkThread = new Thread(NetworkLoop) { IsBackground = true, Name = "UdpPeer " + LocalEndPoint };
        networkThread.Start();
    }

    // Tells every connection goodbye, stops the network thread and closes
    // the socket, so the port is free again when this returns.
    public void Shutdown(string reason)
    {
        if (!running)
            return;
        lock (sync)
        {
            foreach (UdpConnection connection in new List<UdpConnection>(connections.Values))
                Close(connection, reason, true);
        }
        running = false;
        if (networkThread != null && networkThread != Thread.CurrentThread)
            networkThread.Join();
        socket.Close();
        networkThread = null;
    }

    // The oldest queued message, or none.
    public UdpIncomingMessage ReadMessage()
    {
        UdpIncomingMessage message;
        return incoming.TryDequeue(out message) ? message : null;
    }

    public UdpOutgoingMessage CreateMessage()
    {
        return new UdpOutgoingMessage();
    }

    // The established connections, in no particular order.
    public List<UdpConnection> Connections
    {
        get
        {
            lock (sync)
            {
                var list = new List<UdpConnection>();
                foreach (UdpConnection connection in connections.Values)
                    if (connection.Status == UdpConnectionStatus.Connected)
                        list.Add(connection);
                return list;
            }
        }
    }

    public int ConnectionsCount
    {
        get { return Connections.Count; }
    }

    // Starts a connection to the endpoint (or answers the one that exists);
    // its StatusChanged message says how it went.
    public UdpConnection Connect(IPEndPoint remote)
    {
        lock (sync)
        {
            UdpConnection connection;
            if (connections.TryGetValue(remote.ToString(), out connection))
                return connection;
            connection = new UdpConnection(this, remote, UdpConnectionStatus.InitiatedConnect, Now);
            connections[remote.ToString()] = connection;
            SendConnectRequest(connection);
            return connection;
        }
    }

    public void SendMessage(UdpOutgoingMessage message, UdpConnection connection, int delivery, int channel)
    {
        SendMessage(message, new[] { connection }, delivery, channel);
    }

    // The channel is kept for the callers' sake: one sequence per connection.
    public void SendMessage(UdpOutgoingMessage message, IList<UdpConnection> recipients, int delivery, int channel)
    {
        byte[] payload = Payload(message);
        lock (sync)
        {
            foreach (UdpConnection connection in recipients)
            {
                if (connection == null || connection.Status != UdpConnectionStatus.Connected)
                    continue;
                if (UdpDelivery.IsReliable(delivery))
                {
                    var frame = Frame(UdpFrame.Reliable);
                    frame.WriteInt(connection.NextSendSequence);
                    WritePayload(frame, payload);
                    byte[] bytes = frame.ToArray();
                    connection.Unacknowledged[connection.NextSendSequence++] = bytes;
                    Send(bytes, connection.RemoteEndPoint);
                }
                else
                {
                    var frame = Frame(UdpFrame.Unreliable);
                    WritePayload(frame, payload);
                    Send(frame.ToArray(), connection.RemoteEndPoint);
                }
            }
        }
    }

    // The host text is resolved here (an address text needs no lookup).
    public void SendUnconnectedMessage(UdpOutgoingMessage message, string host, int port)
    {
        IPAddress address;
        if (!IPAddress.TryParse(host, out address))
        {
            address = null;
            foreach (IPAddress candidate in Dns.GetHostAddresses(host))
                if (candidate.AddressFamily == AddressFamily.InterNetwork)
                {
                    address = candidate;
                    break;
                }
            if (address == null)
            {
                Report(UdpMessageKind.WarningMessage, "no IPv4 address for " + host);
                return;
            }
        }
        SendUnconnectedMessage(message, new IPEndPoint(address, port));
    }

    public void SendUnconnectedMessage(UdpOutgoingMessage message, IPEndPoint remote)
    {
        var frame = Frame(UdpFrame.Unconnected);
        WritePayload(frame, Payload(message));
        Send(frame.ToArray(), remote);
    }

    // A discovery request to the port on the local network.
    public void DiscoverLocalPeers(int port)
    {
        var frame = Frame(UdpFrame.DiscoveryRequest);
        frame.WriteString(configuration.ApplicationIdentifier);
        byte[] bytes = frame.ToArray();
        if (configuration.DiscoveryTargets.Count == 0)
            Send(bytes, new IPEndPoint(IPAddress.Broadcast, port));
        foreach (IPAddress target in configuration.DiscoveryTargets.ToArray())
            Send(bytes, new IPEndPoint(target, port));
    }

    public void SendDiscoveryResponse(UdpOutgoingMessage message, IPEndPoint requester)
    {
        var frame = Frame(UdpFrame.DiscoveryResponse);
        frame.WriteString(configuration.ApplicationIdentifier);
        WritePayload(frame, Payload(message));
        Send(frame.ToArray(), requester);
    }

    // What a meeting server does for two peers that cannot see each other's
    // address: each is told the other's endpoint, and each then sends the
    // other a punch, which the receiver reports as a NAT introduction success.
    public void Introduce(IPEndPoint first, IPEndPoint second, string token)
    {
        SendIntroduction(first, second, token);
        SendIntroduction(second, first, token);
    }

    void SendIntroduction(IPEndPoint to, IPEndPoint other, string token)
    {
        var frame = Frame(UdpFrame.Introduction);
        frame.WriteString(configuration.ApplicationIdentifier);
        frame.WriteEndPoint(other);
        frame.WriteString(token);
        Send(frame.ToArray(), to);
    }

    internal void Approve(UdpConnection connection)
    {
        lock (sync)
        {
            if (connection.Refused || connection.Status != UdpConnectionStatus.RespondedAwaitingApproval)
                return;
            if (ConnectedCountLocked() >= configuration.MaximumConnections)
            {
                Refuse(connection, "the session is full");
                return;
            }
            connection.Status = UdpConnectionStatus.Connected;
            connection.LastHeard = Now;
            Send(Frame(UdpFrame.ConnectAccept).ToArray(), connection.RemoteEndPoint);
            ReportStatus(connection, "approved");
        }
    }

    internal void Deny(UdpConnection connection, string reason)
    {
        lock (sync)
        {
            if (connection.Status == UdpConnectionStatus.RespondedAwaitingApproval && !connection.Refused)
                Refuse(connection, reason);
        }
    }

    void Refuse(UdpConnection connection, string reason)
    {
        connection.Refused = true;
        connection.Status = UdpConnectionStatus.Disconnected;
        Forget(connection);
        var frame = Frame(UdpFrame.ConnectDeny);
        frame.WriteString(reason);
        Send(frame.ToArray(), connection.RemoteEndPoint);
    }

    // Ends the connection; the far side hears of it when told is set.
    internal void Close(UdpConnection connection, string reason, bool tell)
    {
        lock (sync)
        {
            if (connection.Status == UdpConnectionStatus.Disconnected)
                return;
            bool wasConnected = connection.Status == UdpConnectionStatus.Connected;
            bool wasMine = connection.Status == UdpConnectionStatus.InitiatedConnect;
            connection.Status = UdpConnectionStatus.Disconnected;
            Forget(connection);
            if (tell)
            {
                var frame = Frame(UdpFrame.Disconnect);
                frame.WriteString(reason);
                Send(frame.ToArray(), connection.RemoteEndPoint);
            }
            if (wasConnected || wasMine)
                ReportStatus(connection, reason);
        }
    }

    void Forget(UdpConnection connection)
    {
        UdpConnection present;
        string key = connection.RemoteEndPoint.ToString();
        if (connections.TryGetValue(key, out present) && ReferenceEquals(present, connection))
            connections.Remove(key);
    }

    int ConnectedCountLocked()
    {
        int count = 0;
        foreach (UdpConnection connection in connections.Values)
            if (connection.Status == UdpConnectionStatus.Connected)
                ++count;
        return count;
    }

    void SendConnectRequest(UdpConnection connection)
    {
        connection.LastAttempt = Now;
        var frame = Frame(UdpFrame.ConnectRequest);
        frame.WriteString(configuration.ApplicationIdentifier);
        Send(frame.ToArray(), connection.RemoteEndPoint);
    }

    double Now
    {
        get { return clock.Elapsed.TotalSeconds; }
    }

    static UdpOutgoingMessage Frame(byte type)
    {
        var frame = new UdpOutgoingMessage();
        frame.WriteByte(type);
        return frame;
    }

    static byte[] Payload(UdpOutgoingMessage message)
    {
        byte[] payload = message.ToArray();
        if (payload.Length > UdpFrame.MaxPayload)
            throw new ArgumentException("a message of " + payload.Length + " bytes is larger than the " + UdpFrame.MaxPayload + " a datagram carries");
        return payload;
    }

    static void WritePayload(UdpOutgoingMessage frame, byte[] payload)
    {
        frame.WriteInt(payload.Length);
        frame.WriteBytes(payload);
    }

    // A send that the system refuses (no route, a closed socket during the
    // shutdown) is reported, never thrown at the caller.
    void Send(byte[] bytes, IPEndPoint remote)
    {
        Socket current = socket;
        if (current == null || !running)
            return;
        try
        {
            current.SendTo(bytes, remote);
            ++SentDatagrams;
        }
        catch (SocketException failure)
        {
            Report(UdpMessageKind.DebugMessage, "send to " + remote + " failed: " + failure.SocketErrorCode);
        }
        catch (ObjectDisposedException)
        {
        }
    }
}
