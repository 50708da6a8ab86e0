using System.Collections.Generic;
using System.Net;
using OrvexEngine;

// What the LAN session sends. Every send first checks that the peer has
// connections; without any it does nothing.
public sealed partial class LanSession
{
    public void SendState(int objectId, Vector3 position, Quaternion rotation, Vector3 velocity)
    {
        UdpOutgoingMessage message = Begin(NetMessageType.State);
        message.WriteInt(objectId);
        message.WriteFloat(NetworkTime());
        foreach (float value in new[] { position.x, position.y, position.z, rotation.x, rotation.y, rotation.z, rotation.w, velocity.x, velocity.y, velocity.z })
            message.WriteFloat(value);
        SendToAll(message, UdpDelivery.Unreliable);
    }

    public void SendDestroy(int objectId)
    {
        UdpOutgoingMessage message = Begin(NetMessageType.Destroy);
        message.WriteInt(objectId);
        SendToAll(message, UdpDelivery.ReliableOrdered);
    }

    public void SendObserverCall(int objectId, string callName, object[] values)
    {
        UdpOutgoingMessage message = Begin(NetMessageType.ObserverCall);
        message.WriteInt(objectId);
        message.WriteString(callName);
        ValueListCodec.WriteTaggedValues(message, values);
        SendToAll(message, UdpDelivery.ReliableOrdered);
    }

    public static void SendSpawn(string resourceName, int objectId)
    {
        UdpOutgoingMessage message = Begin(NetMessageType.Spawn);
        message.WriteString(resourceName);
        message.WriteInt(objectId);
        SendToAll(message, UdpDelivery.ReliableOrdered);
    }

    // A buffered event is kept (before it goes) for every later connection;
    // one sent while nobody is connected is neither sent nor kept.
    public static void SendEvent(RemoteEventName eventName, bool buffered, int delivery, params object[] values)
    {
        SendEventTo(eventName, buffered, delivery, null, values);
    }

    // To one connection, or to all when the connection is none.
    public static void SendEventTo(RemoteEventName eventName, bool buffered, int delivery, UdpConnection connection, params object[] values)
    {
        if (ConnectionCount() == 0)
            return;
        UdpOutgoingMessage message = Begin(NetMessageType.Event);
        message.WriteByte(eventName.Code);
        ValueListCodec.WriteTaggedValues(message, values);
        if (buffered)
            lock (bufferedEvents)
                bufferedEvents.Add(new BufferedEvent(eventName, values, (byte)delivery));
        if (connection == null)
            SendToAll(message, delivery);
        else
            Peer.SendMessage(message, connection, delivery, 0);
    }

    // Worker thread: a new connection gets every kept event, in order.
    static void ReplayBufferedEvents(UdpConnection connection)
    {
        foreach (BufferedEvent kept in BufferedEvents)
            SendEventTo(kept.Name, false, kept.Delivery, connection, kept.Values);
    }

    // Worker thread, host: a new client learns the clients before it and its
    // player number (the connection count, itself included, plus 1).
    void WelcomeClient(UdpPeer peer, UdpConnection connection)
    {
        UdpOutgoingMessage list = Begin(NetMessageType.PeerList);
        lock (knownEndPoints)
        {
            list.WriteInt(knownEndPoints.Count);
            foreach (IPEndPoint known in knownEndPoints)
                list.WriteEndPoint(known);
        }
        peer.SendMessage(list, connection, UdpDelivery.ReliableOrdered, 0);
        UdpOutgoingMessage number = Begin(NetMessageType.PlayerNumber);
        number.WriteInt(peer.ConnectionsCount + 1);
        peer.SendMessage(number, connection, UdpDelivery.ReliableOrdered, 0);
    }

    static void SendPing()
    {
        UdpOutgoingMessage ping = Begin(NetMessageType.Ping);
        ping.WriteFloat(Time.time);
        SendToAll(ping, UdpDelivery.ReliableOrdered);
    }

    // A probe reply to a device that asked for one.
    public static void SendProbeReply(IPEndPoint endPoint)
    {
        UdpPeer peer = Peer;
        if (peer == null)
            return;
        var message = new UdpOutgoingMessage();
        message.WriteByte(4);
        peer.SendUnconnectedMessage(message, endPoint);
    }

    static void SendToAll(UdpOutgoingMessage message, int delivery)
    {
        UdpPeer peer = Peer;
        if (peer == null)
            return;
        List<UdpConnection> connections = peer.Connections;
        if (connections.Count > 0)
            peer.SendMessage(message, connections, delivery, 0);
    }

    static UdpOutgoingMessage Begin(byte type)
    {
        var message = new UdpOutgoingMessage();
        message.WriteByte(type);
        return message;
    }
}
