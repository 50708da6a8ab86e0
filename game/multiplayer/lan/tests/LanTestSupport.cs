using System;
using System.Collections.Generic;
using System.Net;
using System.Net.Sockets;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // Each device of a test has a loopback address of its own (all of
    // 127.0.0.0/8 is loopback), so each can bind the session port; they lie
    // in this process's own block, so runs side by side do not meet.
    public static class LanAddresses
    {
        public static IPAddress Device(int number)
        {
            return LoopbackBlock.Address(number);
        }

        public static IPEndPoint SessionOf(int number)
        {
            return new IPEndPoint(Device(number), LanSession.Port);
        }
    }

    // A message a remote device received, kept so it can be read again.
    public sealed class ReceivedMessage
    {
        public int Kind;
        public byte[] Bytes;
        public IPEndPoint Sender;
        public UdpConnection Connection;

        public UdpIncomingMessage Reader()
        {
            return new UdpIncomingMessage(Kind, Bytes, Sender, Connection);
        }
    }

    // Another device: a bare UDP peer of the same application on its own
    // address, whose queued messages the test collects.
    public sealed class RemoteDevice : IDisposable
    {
        public readonly UdpPeer Peer;
        public readonly List<ReceivedMessage> All = new List<ReceivedMessage>();

        public RemoteDevice(int number, bool approve = false)
            : this(number, LanSession.Port, approve)
        {
        }

        public RemoteDevice(int number, int port, bool approve = false)
        {
            var configuration = new UdpPeerConfiguration(LanSession.ApplicationIdentifier)
            {
                Port = port,
                LocalAddress = LanAddresses.Device(number),
            };
            configuration.EnableMessageType(UdpMessageKind.UnconnectedData);
            configuration.EnableMessageType(UdpMessageKind.NatIntroductionSuccess);
            if (approve)
                configuration.EnableMessageType(UdpMessageKind.ConnectionApproval);
            configuration.DiscoveryTargets.Add(LanAddresses.Device(2));
            Peer = new UdpPeer(configuration);
            Peer.Start();
        }

        public IPEndPoint EndPoint
        {
            get { return Peer.LocalEndPoint; }
        }

        public void Collect()
        {
            UdpIncomingMessage message;
            while ((message = Peer.ReadMessage()) != null)
                All.Add(new ReceivedMessage { Kind = message.Kind, Bytes = message.ReadBytes(message.Remaining), Sender = message.SenderEndPoint, Connection = message.SenderConnection });
        }

        // Runs frames until the condition holds over what was collected.
        public bool RunUntil(Func<bool> condition)
        {
            return Frames.RunUntil(() =>
            {
                Collect();
                return condition();
            });
        }

        public List<ReceivedMessage> Of(int kind)
        {
            Collect();
            return All.FindAll(message => message.Kind == kind);
        }

        // Data messages whose first byte is the type; read position after it.
        public List<UdpIncomingMessage> DataOf(byte type)
        {
            var found = new List<UdpIncomingMessage>();
            foreach (ReceivedMessage message in Of(UdpMessageKind.Data))
                if (message.Bytes.Length > 0 && message.Bytes[0] == type)
                {
                    UdpIncomingMessage reader = message.Reader();
                    reader.ReadByte();
                    found.Add(reader);
                }
            return found;
        }

        public UdpConnection ConnectTo(IPEndPoint endPoint)
        {
            UdpConnection connection = Peer.Connect(endPoint);
            Assert.IsTrue(RunUntil(() => connection.Status == UdpConnectionStatus.Connected || connection.Status == UdpConnectionStatus.Disconnected),
                          "the connection attempt ends");
            return connection;
        }

        public void Send(UdpConnection connection, params object[] fields)
        {
            var message = new UdpOutgoingMessage();
            foreach (object field in fields)
                Write(message, field);
            Peer.SendMessage(message, connection, UdpDelivery.ReliableOrdered, 0);
        }

        public static void Write(UdpOutgoingMessage message, object field)
        {
            if (field is byte)
                message.WriteByte((byte)field);
            else if (field is int)
                message.WriteInt((int)field);
            else if (field is float)
                message.WriteFloat((float)field);
            else if (field is string)
                message.WriteString((string)field);
            else if (field is IPEndPoint)
                message.WriteEndPoint((IPEndPoint)field);
            else
                throw new ArgumentException("no field of type " + field.GetType());
        }

        public void Dispose()
        {
            Peer.Shutdown("test over");
        }
    }

    // A UDP port no socket of this machine holds on any address, so each
    // device of a test can bind it on its own loopback address.
    public static class FreeUdpPort
    {
        public static int Take()
        {
            using (var probe = new UdpClient(new IPEndPoint(IPAddress.Any, 0)))
                return ((IPEndPoint)probe.Client.LocalEndPoint).Port;
        }
    }

    // A LAN session of this process on device 2, started fresh for each test
    // and shut down after it, on session and lobby ports of its own rather
    // than the protocol's (a player on this machine may hold those); the
    // engine log is captured.
    public class LanFixture
    {
        protected readonly List<IDisposable> owned = new List<IDisposable>();
        protected const string Game = "race";
        protected const string ThisDevice = "test device";

        [SetUp]
        public void BeginLan()
        {
            LanSession.Shutdown("test start");
            LanSession.Port = FreeUdpPort.Take();
            LanLobbyClient.ServerPort = FreeUdpPort.Take();
            LanSession.LocalAddress = LanAddresses.Device(2);
            LanSession.DeviceNameSource = () => ThisDevice;
            LanSession.DiscoveryTargets.Clear();
            LanSession.OnPeerConnected = null;
            LanSession.OnPeerDisconnected = null;
            LanSession.OnHostFound = null;
            LanHostLists.ClearAll();
            HostFoundQueue.Entries.Clear();
            PeerConnectedQueue.Entries.Clear();
            PeerDisconnectedQueue.Entries.Clear();
            LanHostRegistry.ClearHosts();
            LanLobbyClient.ClearConnectTarget();
            MultiplayerState.Release();
            ThreadLogBuffer.Flush();
            LogProbe.LogStart();
        }

        [TearDown]
        public void EndLan()
        {
            foreach (IDisposable item in owned)
                item.Dispose();
            owned.Clear();
            LanSession.Shutdown("test over");
            LanSession.LocalAddress = IPAddress.Any;
            LanSession.Port = LanSession.DefaultPort;
            LanLobbyClient.ServerPort = LanLobbyClient.DefaultServerPort;
            Frames.Run(1);
            LogProbe.LogStop();
        }

        protected static void Start(int role, int maxConnections = 4)
        {
            LanSession.StartPeer(role, Game, true, maxConnections, false);
        }

        protected RemoteDevice Remote(int number, bool approve = false)
        {
            var device = new RemoteDevice(number, LanSession.Port, approve);
            owned.Add(device);
            return device;
        }

        protected static bool LogHas(int logType, string part)
        {
            for (int i = 0; i < LogProbe.LogEntryCount(); ++i)
                if (LogProbe.LogEntryType(i) == logType && LogProbe.LogEntryMessage(i).Contains(part))
                    return true;
            return false;
        }

        protected static int LogCount(int logType, string part)
        {
            int found = 0;
            for (int i = 0; i < LogProbe.LogEntryCount(); ++i)
                if (LogProbe.LogEntryType(i) == logType && LogProbe.LogEntryMessage(i).Contains(part))
                    ++found;
            return found;
        }

        protected const int Error = 0;
        protected const int Warning = 2;
        protected const int Message = 3;
    }
}
