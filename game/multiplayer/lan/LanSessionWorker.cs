using System;
using System.Collections.Generic;
using System.Net;
using System.Threading;

// The worker thread: drains the UDP peer's queue every 5 milliseconds and
// handles each message as the host or as a client. It logs only through
// ThreadLogBuffer and hands data to the main thread through the two queues.
public sealed partial class LanSession
{
    const string RefusedNotAccepting = "the host takes no players now";
    const string RefusedFull = "the session is full";
    const string RefusedOtherTarget = "the host is joining another device";
    const string RefusedClient = "this device is not hosting";

    readonly List<IPEndPoint> knownEndPoints = new List<IPEndPoint>();
    // Refused datagrams, told once per sender.
    readonly SenderWarnings refusals = new SenderWarnings();
    readonly List<UdpIncomingMessage> dataQueue = new List<UdpIncomingMessage>();
    readonly List<UdpIncomingMessage> unconnectedQueue = new List<UdpIncomingMessage>();
    UdpIncomingMessage currentMessage;

    void ReceiveLoop()
    {
        while (true)
        {
            UdpPeer peer = Peer;
            if (peer == null)
                return;
            while ((currentMessage = peer.ReadMessage()) != null)
            {
                // A message the handler cannot read is logged; the loop goes on.
                try
                {
                    if (role == RoleHost)
                        HandleAsHost(peer, currentMessage);
                    else if (role == RoleClient)
                        HandleAsClient(peer, currentMessage);
                }
                catch (Exception failure)
                {
                    ThreadLogBuffer.Warn("LAN: a message of kind " + currentMessage.Kind + " from " + currentMessage.SenderEndPoint + " was dropped: " + failure.Message);
                }
            }
            Thread.Sleep(5);
        }
    }

    void HandleAsHost(UdpPeer peer, UdpIncomingMessage message)
    {
        switch (message.Kind)
        {
        case UdpMessageKind.StatusChanged: HostStatusChanged(peer, message); break;
        case UdpMessageKind.ConnectionApproval: Approve(peer, message); break;
        case UdpMessageKind.DiscoveryRequest:
            if (AcceptingConnections && MultiplayerState.Mode == MultiplayerMode.Lan)
            {
                var answer = new UdpOutgoingMessage();
                answer.WriteString(DeviceName);
                answer.WriteString(GameName);
                peer.SendDiscoveryResponse(answer, message.SenderEndPoint);
            }
            break;
        default: HandleCommon(message); break;
        }
    }

    void HandleAsClient(UdpPeer peer, UdpIncomingMessage message)
    {
        switch (message.Kind)
        {
        case UdpMessageKind.StatusChanged: ClientStatusChanged(message); break;
        case UdpMessageKind.ConnectionApproval:
            message.SenderConnection.Deny(RefusedClient);
            if (MultiplayerState.Mode != MultiplayerMode.Lan)
            {
                ThreadLogBuffer.Log("LAN: refused " + message.SenderEndPoint + ": this device is a client");
                SendRefusal(peer, message.SenderEndPoint, RefusedClient);
            }
            break;
        default: HandleCommon(message); break;
        }
    }

    // What host and client handle alike.
    void HandleCommon(UdpIncomingMessage message)
    {
        LanLobbyClient lobby = LanLobbyClient.Enabled ? LanLobbyClient.Active : null;
        switch (message.Kind)
        {
        case UdpMessageKind.Data:
            lock (dataQueue)
                dataQueue.Add(message);
            break;
        case UdpMessageKind.UnconnectedData:
            lock (unconnectedQueue)
                unconnectedQueue.Add(message);
            break;
        case UdpMessageKind.DebugMessage:
        case UdpMessageKind.VerboseDebugMessage:
            ThreadLogBuffer.Log(message.ReadString());
            break;
        case UdpMessageKind.WarningMessage:
            ThreadLogBuffer.Warn(message.ReadString());
            break;
        case UdpMessageKind.ErrorMessage:
        case UdpMessageKind.Error:
            ThreadLogBuffer.Error(message.ReadString());
            break;
        case UdpMessageKind.DiscoveryResponse:
            OnDiscoveryResponse(message);
            break;
        case UdpMessageKind.NatIntroductionSuccess:
            ThreadLogBuffer.Log("LAN: introduced to " + message.SenderEndPoint);
            if (lobby != null)
                lobby.PunchTowards(message.SenderEndPoint);
            break;
        case UdpMessageKind.ConnectionLatencyUpdated:
            if (lobby != null)
                lobby.SetLatency(message.SenderConnection, message.ReadFloat());
            break;
        }
    }

    static void OnDiscoveryResponse(UdpIncomingMessage message)
    {
        string device = message.ReadString();
        string game = message.ReadString();
        if (game != GameName)
            return;
        // Listed before it is reported: the main thread may take the report
        // at once, and whoever it tells then finds the host in the list.
        LanHostLists.AddToA(device, message.SenderEndPoint);
        HostFoundQueue.Add(message.SenderEndPoint);
    }

    void HostStatusChanged(UdpPeer peer, UdpIncomingMessage message)
    {
        byte status = message.ReadByte();
        UdpConnection connection = message.SenderConnection;
        LanLobbyClient lobby = LanLobbyClient.Enabled ? LanLobbyClient.Active : null;
        ThreadLogBuffer.Log("LAN: " + connection + " status " + status);
        if (status == UdpConnectionStatus.Connected)
        {
            WelcomeClient(peer, connection);
            lock (knownEndPoints)
                knownEndPoints.Add(connection.RemoteEndPoint);
            ReplayBufferedEvents(connection);
            if (OnPeerConnected != null)
            {
                ThreadLogBuffer.Log("LAN: reporting " + connection + " to the game");
                PeerConnectedQueue.Add(connection);
            }
            ThreadLogBuffer.Log("LAN: " + peer.ConnectionsCount + " connections");
            if (lobby != null)
                lobby.ReportCapacity();
        }
        else if (status == UdpConnectionStatus.Disconnected)
        {
            lock (knownEndPoints)
                knownEndPoints.RemoveAll(known => known.Equals(message.SenderEndPoint));
            LostConnection(connection, lobby);
        }
    }

    void ClientStatusChanged(UdpIncomingMessage message)
    {
        byte status = message.ReadByte();
        UdpConnection connection = message.SenderConnection;
        LanLobbyClient lobby = LanLobbyClient.Enabled ? LanLobbyClient.Active : null;
        ThreadLogBuffer.Log("LAN: " + connection + " status " + status);
        if (status == UdpConnectionStatus.Connected)
        {
            if (MultiplayerState.Mode == MultiplayerMode.LanAlternate && lobby != null)
                lobby.Leave();
            ReplayBufferedEvents(connection);
            if (OnPeerConnected != null)
                PeerConnectedQueue.Add(connection);
            if (lobby != null)
                lobby.ReportCapacity();
        }
        else if (status == UdpConnectionStatus.Disconnected)
        {
            LostConnection(connection, lobby);
        }
    }

    static void LostConnection(UdpConnection connection, LanLobbyClient lobby)
    {
        if (OnPeerDisconnected != null)
            PeerDisconnectedQueue.Add(connection);
        if (lobby != null)
        {
            lobby.ReportCapacity();
            lobby.ForgetConnection(connection);
        }
    }

    // On the LAN every request is approved; otherwise the host takes players
    // while it accepts them, has room, and is not joining another device.
    void Approve(UdpPeer peer, UdpIncomingMessage message)
    {
        UdpConnection connection = message.SenderConnection;
        IPEndPoint requester = message.SenderEndPoint;
        if (MultiplayerState.Mode == MultiplayerMode.Lan)
        {
            ThreadLogBuffer.Log("LAN: approving " + requester);
            connection.Approve();
            return;
        }
        if (!AcceptingConnections)
        {
            connection.Deny(RefusedNotAccepting);
            SendRefusal(peer, requester, RefusedNotAccepting);
        }
        if (peer.ConnectionsCount >= MaxConnections)
        {
            connection.Deny(RefusedFull);
            ThreadLogBuffer.Log("LAN: refused " + requester + ": full");
            SendRefusal(peer, requester, RefusedFull);
        }
        else if (!LanLobbyClient.HasConnectTarget)
        {
            SetRole(RoleClient);
            joinedHost = requester;
            ThreadLogBuffer.Log("LAN: approving " + requester + " with no connect target");
            connection.Approve();
        }
        else if (requester.ToString() != LanLobbyClient.ConnectTarget.ToString())
        {
            ThreadLogBuffer.Log("LAN: refused " + requester + ": connecting to " + LanLobbyClient.ConnectTarget);
            connection.Deny(RefusedOtherTarget);
            SendRefusal(peer, requester, RefusedOtherTarget);
        }
        else
        {
            ThreadLogBuffer.Log("LAN: approving the connect target " + requester);
            joinedHost = requester;
            connection.Approve();
        }
    }

    static void SendRefusal(UdpPeer peer, IPEndPoint requester, string reason)
    {
        var refusal = new UdpOutgoingMessage();
        refusal.WriteByte(6);
        refusal.WriteString(reason);
        peer.SendUnconnectedMessage(refusal, requester);
    }
}
