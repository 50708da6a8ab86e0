using System.Collections.Generic;
using System.Net;
using OrvexEngine;

// The main thread's half: every frame the queued connections, found hosts
// and messages are handed on, then the worker's log lines are written.
public sealed partial class LanSession
{
    public const byte UnconnectedData = 0;
    public const byte UnconnectedLobby = 5;
    public const byte UnconnectedRefused = 6;
    public const byte UnconnectedPunch = 8;

    void Update()
    {
        if (!ProcessMessages)
            return;
        Report(OnPeerConnected, PeerConnectedQueue.Entries);
        Report(OnPeerDisconnected, PeerDisconnectedQueue.Entries);
        System.Action<IPEndPoint> hostFound = OnHostFound;
        if (hostFound != null)
        {
            string own = LocalAddressText();
            foreach (IPEndPoint host in HostFoundQueue.Entries.TakeAll())
                if (host.Address.ToString() != own)
                    hostFound(host);
        }
        foreach (UdpIncomingMessage message in Take(dataQueue))
            Dispatch(message);
        foreach (UdpIncomingMessage message in Take(unconnectedQueue))
            DispatchUnconnected(message);
        ThreadLogBuffer.Flush();
    }

    static void Report(System.Action<UdpConnection> callback, HandOverQueue queue)
    {
        if (callback == null)
            return;
        foreach (UdpConnection connection in queue.TakeAll())
            callback(connection);
    }

    static UdpIncomingMessage[] Take(List<UdpIncomingMessage> queue)
    {
        lock (queue)
        {
            UdpIncomingMessage[] taken = queue.ToArray();
            queue.Clear();
            return taken;
        }
    }

    public void Dispatch(UdpIncomingMessage message)
    {
        if (message.Remaining == 0)
        {
            IPEndPoint sender = SenderOf(message);
            Refused(sender, "empty", "an empty message was dropped (" + sender + ")");
            return;
        }
        byte type = message.ReadByte();
        switch (type)
        {
        case NetMessageType.State: HandleState(message); break;
        case NetMessageType.ObserverCall: HandleObserverCall(message); break;
        case NetMessageType.Spawn: HandleSpawn(message); break;
        case NetMessageType.PlayerNumber: HandlePlayerNumber(message); break;
        case NetMessageType.Destroy: HandleDestroy(message); break;
        case NetMessageType.PeerList: HandlePeerList(message); break;
        case NetMessageType.Event: HandleEvent(message); break;
        case NetMessageType.Joined: HandleJoined(message); break;
        case NetMessageType.Ping: HandlePing(message); break;
        case NetMessageType.Pong: HandlePong(message); break;
        default: break;
        }
    }

    // Code 0 carries a data message. It is taken only from a device this
    // one is connected to: anyone may send unconnected datagrams.
    public void DispatchUnconnected(UdpIncomingMessage message)
    {
        if (message.Remaining == 0)
            return;
        byte code = message.ReadByte();
        LanLobbyClient lobby = LanLobbyClient.Enabled ? LanLobbyClient.Active : null;
        switch (code)
        {
        case UnconnectedData:
            if (!IsConnectedTo(message.SenderEndPoint))
            {
                Refused(message.SenderEndPoint, "data",
                        "data from " + message.SenderEndPoint + ", which is not connected, dropped");
                return;
            }
            lock (dataQueue)
                dataQueue.Add(message);
            break;
        case UnconnectedLobby:
            if (lobby != null && LanLobbyClient.IsServer(message.SenderEndPoint))
                lobby.HandleServerMessage(message);
            break;
        case UnconnectedRefused:
            if (lobby != null)
            {
                string reason = null;
                if (MessageReads.Try(code, () => reason = message.ReadString()))
                    lobby.ConnectionRefused(reason, message.SenderEndPoint);
            }
            break;
        case UnconnectedPunch:
            if (lobby != null)
            {
                string name = null;
                if (MessageReads.Try(code, () => name = message.ReadString()))
                    lobby.AddHostFromPunch(name, message.SenderEndPoint);
            }
            break;
        default: break;
        }
    }

    static bool IsConnectedTo(IPEndPoint endPoint)
    {
        UdpPeer peer = Peer;
        if (peer == null || endPoint == null)
            return false;
        foreach (UdpConnection connection in peer.Connections)
            if (connection.RemoteEndPoint.Equals(endPoint))
                return true;
        return false;
    }

    NetObserver FindObserver(int id, byte type)
    {
        NetObserver observer = observers.Find(id);
        if (observer == null)
            Debug.Log("LAN: " + NetMessageType.Name(type) + " for network object " + id + ", which is not here");
        return observer;
    }

    void HandleState(UdpIncomingMessage message)
    {
        int id = 0;
        var values = new float[11];
        if (!MessageReads.Try(NetMessageType.State, () =>
        {
            id = message.ReadInt();
            for (int i = 0; i < values.Length; ++i)
                values[i] = message.ReadFloat();
        }))
            return;
        NetObserver observer = FindObserver(id, NetMessageType.State);
        if (observer != null)
            observer.ApplyState(values[0], new Vector3(values[1], values[2], values[3]),
                                new Quaternion(values[4], values[5], values[6], values[7]), new Vector3(values[8], values[9], values[10]));
    }

    void HandleObserverCall(UdpIncomingMessage message)
    {
        int id = 0;
        if (!MessageReads.Try(NetMessageType.ObserverCall, () => id = message.ReadInt()))
            return;
        NetObserver observer = FindObserver(id, NetMessageType.ObserverCall);
        string callName = null;
        object[] values = null;
        if (observer == null || !MessageReads.Try(NetMessageType.ObserverCall, () =>
        {
            callName = message.ReadString();
            values = ValueListCodec.ReadTaggedValues(message);
        }))
            return;
        observer.InvokeCall(callName, values);
    }

    void HandleSpawn(UdpIncomingMessage message)
    {
        string resource = null;
        int id = 0;
        if (!MessageReads.Try(NetMessageType.Spawn, () =>
        {
            resource = message.ReadString();
            id = message.ReadInt();
        }))
            return;
        var original = Resources.Load(resource) as GameObject;
        if (original == null)
        {
            Debug.LogWarning("LAN: no resource \"" + MultiplayerState.LogText(resource) + "\" to spawn for network object " + id);
            return;
        }
        var copy = (GameObject)Instantiate(original);
        var observer = copy.GetComponent<NetObserver>();
        if (observer != null)
        {
            observer.SetNetworkId(id);
            observer.SetIsLocal(false);
        }
        copy.name = resource + " (remote) " + id;
    }

    // Only the host this client joined tells it a number, and only one of
    // the session's players.
    void HandlePlayerNumber(UdpIncomingMessage message)
    {
        int number = 0;
        if (!MessageReads.Try(NetMessageType.PlayerNumber, () => number = message.ReadInt()))
            return;
        string refused = !FromJoinedHost(message) ? "player number " + number + " from a device that is not this client's host"
                         : number < 1 || number > SessionPlayers
                             ? "player number " + number + " is not one of the session's 1 to " + SessionPlayers
                             : MultiplayerState.RaceStarted ? "player number " + number + " came after the race started" : null;
        if (refused != null)
        {
            Refused(message, NetMessageType.PlayerNumber, refused + "; this device stays player " + PlayerNumber);
            return;
        }
        PlayerNumber = number;
        MultiplayerState.LocalPlayerIndex = number - 1;
        Debug.Log("LAN: this device is player " + number);
    }

    void HandleDestroy(UdpIncomingMessage message)
    {
        int id = 0;
        if (!MessageReads.Try(NetMessageType.Destroy, () => id = message.ReadInt()))
            return;
        NetObserver observer = observers.Find(id);
        if (observer == null || observer.keepOnRemoteDestroy)
            return;
        observers.Unregister(observer);
        Destroy(observer.gameObject);
    }

    // Each endpoint takes at least 7 bytes, so the count is checked first.
    void HandlePeerList(UdpIncomingMessage message)
    {
        var endPoints = new List<IPEndPoint>();
        if (!MessageReads.Try(NetMessageType.PeerList, () =>
        {
            int count = message.ReadInt();
            if (count < 0 || count > message.Remaining / 7)
                throw new System.IndexOutOfRangeException("endpoint count " + count + " with " + message.Remaining + " bytes left");
            for (int i = 0; i < count; ++i)
                endPoints.Add(message.ReadEndPoint());
        }))
            return;
        // Anyone else's list would make this device connect where it names.
        if (!FromJoinedHost(message))
        {
            Refused(message, NetMessageType.PeerList, "a peer list from a device that is not this client's host, dropped");
            return;
        }
        UdpPeer peer = Peer;
        if (peer != null)
            foreach (IPEndPoint endPoint in endPoints)
                peer.Connect(endPoint);
    }

    static bool FromJoinedHost(UdpIncomingMessage message)
    {
        IPEndPoint host = joinedHost;
        return host != null && host.Equals(SenderOf(message));
    }

    static IPEndPoint SenderOf(UdpIncomingMessage message)
    {
        if (message.SenderEndPoint != null)
            return message.SenderEndPoint;
        return message.SenderConnection != null ? message.SenderConnection.RemoteEndPoint : null;
    }

    // A refused message is told once per sender and kind, not once a packet.
    void Refused(UdpIncomingMessage message, byte type, string what)
    {
        Refused(SenderOf(message), NetMessageType.Name(type), what + " (" + SenderOf(message) + ")");
    }

    void Refused(IPEndPoint sender, string kind, string what)
    {
        if (refusals.First(kind, sender))
            Debug.LogWarning("LAN: " + what);
        else if (refusals.ReachedBound())
            Debug.LogWarning("LAN: more devices send what is refused here; they are not named");
    }

    void HandleEvent(UdpIncomingMessage message)
    {
        IRemoteEventReceiver receiver = EventReceiver;
        if (receiver == null)
        {
            Debug.LogWarning("LAN: a remote event arrived while no receiver is installed; dropped");
            return;
        }
        byte code = 0;
        object[] values = null;
        if (!MessageReads.Try(NetMessageType.Event, () =>
        {
            code = message.ReadByte();
            values = ValueListCodec.ReadTaggedValues(message);
        }))
            return;
        if (!RemoteEventName.IsRegistered(code))
        {
            Debug.LogWarning("LAN: remote event code " + code + " is not registered here; dropped");
            return;
        }
        lock (receiver)
            receiver.Receive(RemoteEventName.FromCode(code).Name, values);
    }

    void HandleJoined(UdpIncomingMessage message)
    {
        UdpConnection sender = message.SenderConnection;
        if (sender == null)
            return;
        UdpPeer peer = Peer;
        if (peer == null)
            return;
        if (role == RoleHost)
            WelcomeClient(peer, sender);
        if (role == RoleHost || role == RoleClient)
        {
            ReplayBufferedEvents(sender);
            if (OnPeerConnected != null)
                OnPeerConnected(sender);
        }
    }

    void HandlePing(UdpIncomingMessage message)
    {
        float sent = 0f;
        if (!MessageReads.Try(NetMessageType.Ping, () => sent = message.ReadFloat()))
            return;
        UdpOutgoingMessage pong = Begin(NetMessageType.Pong);
        pong.WriteFloat(sent);
        pong.WriteFloat(Time.time);
        SendToAll(pong, UdpDelivery.ReliableOrdered);
    }

    void HandlePong(UdpIncomingMessage message)
    {
        float echoed = 0f, peerTime = 0f;
        if (!MessageReads.Try(NetMessageType.Pong, () =>
        {
            echoed = message.ReadFloat();
            peerTime = message.ReadFloat();
        }))
            return;
        clock.OnPong(echoed, peerTime, Time.time);
    }
}
