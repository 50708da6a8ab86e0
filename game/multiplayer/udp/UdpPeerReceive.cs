using System;
using System.Collections.Generic;
using System.Net;
using System.Net.Sockets;

// The network thread of a UDP peer: reads and checks datagrams, runs the
// connections' timers and queues what the owner should see.
public partial class UdpPeer
{
    const int ResendBatch = 64;
    // An introduction's token comes back in the punch: it stays small.
    public const int MaxIntroductionToken = 64;

    readonly SenderWarnings refusals = new SenderWarnings();

    void NetworkLoop()
    {
        var buffer = new byte[65536];
        while (running)
        {
            try
            {
                if (socket.Poll(5000, SelectMode.SelectRead))
                {
                    EndPoint from = new IPEndPoint(IPAddress.Any, 0);
                    int count = socket.ReceiveFrom(buffer, ref from);
                    ++ReceivedDatagrams;
                    Handle(buffer, count, (IPEndPoint)from);
                }
            }
            catch (SocketException)
            {
                // An earlier send found no listener; the socket goes on.
            }
            catch (ObjectDisposedException)
            {
                break;
            }
            Tick();
        }
    }

    void Handle(byte[] buffer, int count, IPEndPoint from)
    {
        // Our own broadcast or discovery request comes back to us.
        if (from.Equals(LocalEndPoint))
            return;
        if (count > UdpFrame.MaxDatagram || count < 1)
        {
            Refused(from, "size", "datagram of " + count + " bytes from " + from + " dropped");
            return;
        }
        var bytes = new byte[count];
        Array.Copy(buffer, bytes, count);
        var datagram = new UdpIncomingMessage(bytes);
        byte type = datagram.ReadByte();
        try
        {
            if (!HandleFrame(type, datagram, from))
                Refused(from, "type", "datagram of unknown type " + type + " from " + from + " dropped");
        }
        catch (IndexOutOfRangeException failure)
        {
            Refused(from, "malformed", "malformed datagram of type " + type + " from " + from + " dropped: " + failure.Message);
        }
    }

    bool HandleFrame(byte type, UdpIncomingMessage datagram, IPEndPoint from)
    {
        switch (type)
        {
        case UdpFrame.ConnectRequest:
            if (SameApplication(datagram, from, "connection request"))
                OnConnectRequest(from);
            return true;
        case UdpFrame.ConnectAccept: OnConnectAnswer(from, true, ""); return true;
        case UdpFrame.ConnectDeny: OnConnectAnswer(from, false, datagram.ReadString()); return true;
        case UdpFrame.Disconnect: OnDisconnect(from, datagram.ReadString()); return true;
        case UdpFrame.Reliable: OnReliable(datagram, from); return true;
        case UdpFrame.Unreliable: OnUnreliable(datagram, from); return true;
        case UdpFrame.Ack: OnAck(datagram, from); return true;
        case UdpFrame.Unconnected:
            Queue(UdpMessageKind.UnconnectedData, ReadPayload(datagram), from, null);
            return true;
        case UdpFrame.DiscoveryRequest:
            if (SameApplication(datagram, from, "discovery request"))
                Queue(UdpMessageKind.DiscoveryRequest, new byte[0], from, null);
            return true;
        case UdpFrame.DiscoveryResponse:
            if (SameApplication(datagram, from, "discovery response"))
                Queue(UdpMessageKind.DiscoveryResponse, ReadPayload(datagram), from, null);
            return true;
        case UdpFrame.LatencyPing: OnLatencyPing(datagram, from); return true;
        case UdpFrame.LatencyPong: OnLatencyPong(datagram, from); return true;
        case UdpFrame.Introduction: OnIntroduction(datagram, from); return true;
        case UdpFrame.Punch:
            if (SameApplication(datagram, from, "punch"))
            {
                var body = new UdpOutgoingMessage();
                body.WriteString(datagram.ReadString());
                Queue(UdpMessageKind.NatIntroductionSuccess, body.ToArray(), from, null);
            }
            return true;
        default:
            return false;
        }
    }

    bool SameApplication(UdpIncomingMessage datagram, IPEndPoint from, string what)
    {
        string identifier = datagram.ReadString();
        if (identifier == configuration.ApplicationIdentifier)
            return true;
        Refused(from, what, what + " from " + from + " of another application dropped");
        return false;
    }

    void OnConnectRequest(IPEndPoint from)
    {
        lock (sync)
        {
            UdpConnection connection;
            if (connections.TryGetValue(from.ToString(), out connection))
            {
                // The accept went missing: it goes again.
                if (connection.Status == UdpConnectionStatus.Connected)
                    Send(Frame(UdpFrame.ConnectAccept).ToArray(), from);
                return;
            }
            connection = new UdpConnection(this, from, UdpConnectionStatus.RespondedAwaitingApproval, Now);
            connections[from.ToString()] = connection;
            if (ConnectedCountLocked() >= configuration.MaximumConnections)
                Refuse(connection, "the session is full");
            else if (configuration.IsMessageTypeEnabled(UdpMessageKind.ConnectionApproval))
                Queue(UdpMessageKind.ConnectionApproval, new byte[0], from, connection);
            else
                Approve(connection);
        }
    }

    void OnConnectAnswer(IPEndPoint from, bool accepted, string reason)
    {
        lock (sync)
        {
            UdpConnection connection;
            if (!connections.TryGetValue(from.ToString(), out connection) || connection.Status != UdpConnectionStatus.InitiatedConnect)
                return;
            if (accepted)
            {
                connection.Status = UdpConnectionStatus.Connected;
                connection.LastHeard = Now;
                ReportStatus(connection, "connected");
            }
            else
            {
                Close(connection, reason, false);
            }
        }
    }

    void OnDisconnect(IPEndPoint from, string reason)
    {
        UdpConnection connection = Established(from, false);
        if (connection != null)
            Close(connection, reason, false);
    }

    void OnReliable(UdpIncomingMessage datagram, IPEndPoint from)
    {
        UdpConnection connection = Established(from, true);
        if (connection == null)
            return;
        int sequence = datagram.ReadInt();
        byte[] payload = ReadPayload(datagram);
        lock (sync)
        {
            var ack = Frame(UdpFrame.Ack);
            ack.WriteInt(sequence);
            Send(ack.ToArray(), from);
            if (sequence == connection.NextReceiveSequence)
            {
                Queue(UdpMessageKind.Data, payload, from, connection);
                ++connection.NextReceiveSequence;
                byte[] early;
                while (connection.Early.TryGetValue(connection.NextReceiveSequence, out early))
                {
                    connection.Early.Remove(connection.NextReceiveSequence);
                    Queue(UdpMessageKind.Data, early, from, connection);
                    ++connection.NextReceiveSequence;
                }
            }
            else if (connection.AcceptsSequence(sequence))
            {
                connection.Early[sequence] = payload;
            }
        }
    }

    void OnUnreliable(UdpIncomingMessage datagram, IPEndPoint from)
    {
        UdpConnection connection = Established(from, true);
        if (connection != null)
            Queue(UdpMessageKind.Data, ReadPayload(datagram), from, connection);
    }

    void OnAck(UdpIncomingMessage datagram, IPEndPoint from)
    {
        UdpConnection connection = Established(from, false);
        int sequence = datagram.ReadInt();
        if (connection != null)
            lock (sync)
                connection.Unacknowledged.Remove(sequence);
    }

    void OnLatencyPing(UdpIncomingMessage datagram, IPEndPoint from)
    {
        UdpConnection connection = Established(from, false);
        float sent = datagram.ReadFloat();
        if (connection == null)
            return;
        var pong = Frame(UdpFrame.LatencyPong);
        pong.WriteFloat(sent);
        Send(pong.ToArray(), from);
    }

    void OnLatencyPong(UdpIncomingMessage datagram, IPEndPoint from)
    {
        UdpConnection connection = Established(from, false);
        float sent = datagram.ReadFloat();
        if (connection == null)
            return;
        float latency = Math.Max(0f, ((float)Now - sent) / 2f);
        connection.AverageRoundtripTime = latency;
        var body = new UdpOutgoingMessage();
        body.WriteFloat(latency);
        Queue(UdpMessageKind.ConnectionLatencyUpdated, body.ToArray(), from, connection);
    }

    // Only the facilitator the owner names introduces devices: anyone else's
    // introduction would have this peer send a punch wherever it names.
    void OnIntroduction(UdpIncomingMessage datagram, IPEndPoint from)
    {
        Func<IPEndPoint, bool> facilitator = configuration.IsFacilitator;
        if (facilitator == null || !facilitator(from))
        {
            Refused(from, "introduction", "introduction from " + from + ", which is no facilitator here, dropped");
            return;
        }
        if (!SameApplication(datagram, from, "introduction"))
            return;
        IPEndPoint other = datagram.ReadEndPoint();
        string token = datagram.ReadString();
        if (token.Length > MaxIntroductionToken)
        {
            Refused(from, "introduction token", "introduction from " + from + " with a token of " + token.Length +
                    " characters dropped");
            return;
        }
        var punch = Frame(UdpFrame.Punch);
        punch.WriteString(configuration.ApplicationIdentifier);
        punch.WriteString(token);
        Send(punch.ToArray(), other);
    }

    // The connection of the endpoint, counted as heard from; none (with a
    // warning when asked) when the endpoint has no established connection.
    UdpConnection Established(IPEndPoint from, bool warn)
    {
        lock (sync)
        {
            UdpConnection connection;
            if (connections.TryGetValue(from.ToString(), out connection) && connection.Status == UdpConnectionStatus.Connected)
            {
                connection.LastHeard = Now;
                return connection;
            }
        }
        if (warn)
            Refused(from, "connection data", "connection data from " + from + ", which has no connection here, dropped");
        return null;
    }

    // The rest of the datagram, which its length field must describe exactly.
    static byte[] ReadPayload(UdpIncomingMessage datagram)
    {
        int length = datagram.ReadInt();
        if (length != datagram.Remaining)
            throw new IndexOutOfRangeException("payload length " + length + " with " + datagram.Remaining + " bytes left");
        return datagram.ReadBytes(length);
    }

    void Tick()
    {
        lock (sync)
        {
            double now = Now;
            foreach (UdpConnection connection in new List<UdpConnection>(connections.Values))
            {
                switch (connection.Status)
                {
                case UdpConnectionStatus.InitiatedConnect:
                    if (now - connection.Started > ConnectTimeout)
                        Close(connection, "no answer from " + connection.RemoteEndPoint, false);
                    else if (now - connection.LastAttempt > ConnectRetryInterval)
                        SendConnectRequest(connection);
                    break;
                case UdpConnectionStatus.RespondedAwaitingApproval:
                    if (now - connection.Started > ConnectTimeout)
                    {
                        connection.Status = UdpConnectionStatus.Disconnected;
                        Forget(connection);
                    }
                    break;
                case UdpConnectionStatus.Connected:
                    if (now - connection.LastHeard > ConnectionTimeout)
                    {
                        Close(connection, "timed out", true);
                        break;
                    }
                    if (connection.Unacknowledged.Count > 0 && now - connection.LastResend > ResendInterval)
                    {
                        connection.LastResend = now;
                        int sent = 0;
                        foreach (byte[] frame in connection.Unacknowledged.Values)
                        {
                            Send(frame, connection.RemoteEndPoint);
                            if (++sent == ResendBatch)
                                break;
                        }
                    }
                    if (now - connection.LastLatencyPing > LatencyInterval)
                    {
                        connection.LastLatencyPing = now;
                        var ping = Frame(UdpFrame.LatencyPing);
                        ping.WriteFloat((float)now);
                        Send(ping.ToArray(), connection.RemoteEndPoint);
                    }
                    break;
                }
            }
        }
    }

    void ReportStatus(UdpConnection connection, string reason)
    {
        var body = new UdpOutgoingMessage();
        body.WriteByte(connection.Status);
        body.WriteString(reason);
        Queue(UdpMessageKind.StatusChanged, body.ToArray(), connection.RemoteEndPoint, connection);
    }

    // A refused datagram is told once per sender and kind: a flood of them
    // is one line, not one a packet.
    void Refused(IPEndPoint from, string kind, string text)
    {
        if (refusals.First(kind, from))
            Report(UdpMessageKind.WarningMessage, text);
        else if (refusals.ReachedBound())
            Report(UdpMessageKind.WarningMessage, "more senders of refused datagrams; they are not named");
    }

    // The layer's own log lines, for the owner to write where it logs.
    void Report(int kind, string text)
    {
        var body = new UdpOutgoingMessage();
        body.WriteString(text);
        Queue(kind, body.ToArray(), null, null);
    }

    // A full queue drops what arrives; the first message after the queue
    // has room again is a warning that says how many went.
    void Queue(int kind, byte[] body, IPEndPoint from, UdpConnection connection)
    {
        if (!configuration.IsMessageTypeEnabled(kind))
            return;
        if (incoming.Count >= MaxQueuedMessages)
        {
            System.Threading.Interlocked.Increment(ref dropped);
            return;
        }
        int lost = System.Threading.Interlocked.Exchange(ref dropped, 0);
        if (lost > 0)
        {
            var warning = new UdpOutgoingMessage();
            warning.WriteString(lost + " incoming messages dropped: the queue was full");
            incoming.Enqueue(new UdpIncomingMessage(UdpMessageKind.WarningMessage, warning.ToArray(), null, null));
        }
        incoming.Enqueue(new UdpIncomingMessage(kind, body, from, connection));
    }
}
