using System;
using System.Collections.Generic;
using System.Net;
using System.Net.Sockets;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // Three script hosts on this machine over the LAN transport, each a
    // device with a loopback address of its own on the session port: this
    // test hosts (device 2) and starts two clients (devices 3 and 4, the
    // explicit ClientSide below) as processes of their own. The second
    // client first sends the host datagrams no peer would send.
    [TestFixture]
    public class LanAcrossProcessesTests
    {
        const string Game = "race";
        const string Hello = "hello";
        const string Reply = "reply";

        static IPAddress Device(int number)
        {
            string[] prefix = Environment.GetEnvironmentVariable("GAME_LAN_BASE").Split('.');
            return new IPAddress(new[] { byte.Parse(prefix[0]), byte.Parse(prefix[1]), byte.Parse(prefix[2]), (byte)number });
        }

        static int SessionPort
        {
            get { return int.Parse(Environment.GetEnvironmentVariable("GAME_LAN_PORT")); }
        }

        static EventLog Begin(int device, int role)
        {
            LanSession.Shutdown("test start");
            LanSession.Port = SessionPort;
            LanSession.DeviceNameSource = () => "device " + device;
            LanSession.DiscoveryTargets.Clear();
            if (Environment.GetEnvironmentVariable("GAME_LAN_BROADCAST") == "1")
            {
                // A network of its own: every address, real broadcast.
                LanSession.LocalAddress = IPAddress.Any;
            }
            else
            {
                LanSession.LocalAddress = Device(device);
                LanSession.DiscoveryTargets.Add(Device(2));
            }
            RemoteEventName.Register(Hello);
            RemoteEventName.Register(Reply);
            LanSession.StartPeer(role, Game, true, 4, false);
            var log = new EventLog();
            LanSession.EventReceiver = log;
            return log;
        }

        static PeerProcess Client(int device, int expectedNumber, bool hostile)
        {
            Environment.SetEnvironmentVariable("GAME_LAN_DEVICE", device.ToString());
            Environment.SetEnvironmentVariable("GAME_LAN_NUMBER", expectedNumber.ToString());
            Environment.SetEnvironmentVariable("GAME_LAN_HOSTILE", hostile ? "1" : "0");
            return new PeerProcess("Game.Tests.LanAcrossProcessesTests.ClientSide", device.ToString(), "device " + device);
        }

        [Test]
        public void AHostAndTwoClientsInThreeProcessesRace()
        {
            PeerProcess.PrepareThisSide("2");
            // This run's own loopback block unless a network was set up; the
            // clients inherit it.
            if (string.IsNullOrEmpty(Environment.GetEnvironmentVariable("GAME_LAN_BASE")))
                Environment.SetEnvironmentVariable("GAME_LAN_BASE", LoopbackBlock.Prefix);
            // A session port of this run's own: a player on the machine may
            // hold the protocol's.
            using (var probe = new UdpClient(new IPEndPoint(IPAddress.Any, 0)))
                Environment.SetEnvironmentVariable("GAME_LAN_PORT", ((IPEndPoint)probe.Client.LocalEndPoint).Port.ToString());
            LogProbe.LogStart();
            try
            {
                EventLog log = Begin(2, LanSession.RoleHost);
                using (PeerProcess first = Client(3, 2, false))
                {
                    Assert.IsTrue(PeerProcess.RunUntil(() => log.Has(Hello + ":device 3")), "the first client's hello");
                    LanSession.SendEvent(Reply, false, UdpDelivery.ReliableOrdered, "device 3");
                    using (PeerProcess second = Client(4, 3, true))
                    {
                        Assert.IsTrue(PeerProcess.RunUntil(() => log.Has(Hello + ":device 4")), "the second client's hello");
                        LanSession.SendEvent(Reply, false, UdpDelivery.ReliableOrdered, "device 4");
                        Assert.AreEqual(2, LanSession.ConnectionCount());
                        foreach (string dropped in new[] { "unknown type", "payload length", "connection request from", "discovery response from", "no connection here" })
                            Assert.IsTrue(Logged(dropped), "a warning for the hostile datagram: " + dropped);

                        // The clients end when the host goes.
                        Assert.IsTrue(PeerProcess.RunUntil(() => log.Has(Hello + ":done 3") && log.Has(Hello + ":done 4")), "both clients done");
                        LanSession.Shutdown("race over");
                        Assert.AreEqual(0, first.WaitForEnd(), "the first client's side");
                        Assert.AreEqual(0, second.WaitForEnd(), "the second client's side");
                    }
                }
            }
            finally
            {
                LanSession.Shutdown("test over");
                LanSession.LocalAddress = IPAddress.Any;
                LanSession.Port = LanSession.DefaultPort;
                LogProbe.LogStop();
            }
        }

        static bool Logged(string part)
        {
            for (int i = 0; i < LogProbe.LogEntryCount(); ++i)
                if (LogProbe.LogEntryType(i) == 2 && LogProbe.LogEntryMessage(i).Contains(part))
                    return true;
            return false;
        }

        static void SendHostile(IPEndPoint host, IPAddress from)
        {
            var identifier = new List<byte>(BitConverter.GetBytes(7));
            identifier.AddRange(System.Text.Encoding.UTF8.GetBytes("another"));
            var datagrams = new List<byte[]>
            {
                new byte[] { 99, 1, 2, 3 },
                new byte[] { 8, 0xE8, 0x03, 0, 0, 1 },
                new byte[] { 5, 1 },
                new byte[] { 5, 0, 0, 0, 0, 1, 0, 0, 0, 8 },
            };
            var request = new List<byte> { 1 };
            request.AddRange(identifier);
            datagrams.Add(request.ToArray());
            var response = new List<byte> { 10 };
            response.AddRange(identifier);
            response.AddRange(BitConverter.GetBytes(0));
            datagrams.Add(response.ToArray());
            using (var socket = new UdpClient(new IPEndPoint(from, 0)))
                foreach (byte[] datagram in datagrams)
                    socket.Send(datagram, datagram.Length, host);
        }

        // A client: finds the host by discovery, connects, checks its player
        // number, says hello and waits for the reply and the clock, then
        // ends when the host goes.
        [Test, Explicit]
        public void ClientSide()
        {
            int device = int.Parse(Environment.GetEnvironmentVariable("GAME_LAN_DEVICE"));
            int expected = int.Parse(Environment.GetEnvironmentVariable("GAME_LAN_NUMBER"));
            var host = new IPEndPoint(Device(2), SessionPort);
            if (Environment.GetEnvironmentVariable("GAME_LAN_HOSTILE") == "1")
                SendHostile(host, Device(device));
            EventLog log = Begin(device, LanSession.RoleClient);
            var found = new List<IPEndPoint>();
            var lost = new List<IPEndPoint>();
            LanSession.OnHostFound = found.Add;
            LanSession.OnPeerDisconnected = connection => lost.Add(connection.RemoteEndPoint);
            LanSession.Instance.StartDiscoveryLoop(10f);
            Assert.IsTrue(PeerProcess.RunUntil(() => found.Count > 0), "the host found");
            Assert.AreEqual(host, found[0]);
            Assert.AreEqual("device 2", LanHostLists.A[0].Owner);
            LanSession.Connect(found[0], LanSession.RoleClient);
            Assert.IsTrue(PeerProcess.RunUntil(() => LanSession.ConnectionCount() > 0 && LanSession.PlayerNumber == expected), "connected as player " + expected);
            Assert.AreEqual(expected - 1, MultiplayerState.LocalPlayerIndex);
            LanSession.SendEvent(Hello, false, UdpDelivery.ReliableOrdered, "device " + device);
            Assert.IsTrue(PeerProcess.RunUntil(() => log.Has(Reply + ":device " + device)), "the reply");
            Assert.IsTrue(PeerProcess.RunUntil(() => LanSession.Instance.Clock.SampleCount > 0), "the host's pong");
            LanSession.SendEvent(Hello, false, UdpDelivery.ReliableOrdered, "done " + device);
            Assert.IsTrue(PeerProcess.RunUntil(() => lost.Contains(host)), "the host's end");
            LanSession.Shutdown("host gone");
        }
    }
}
