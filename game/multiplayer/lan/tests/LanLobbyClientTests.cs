using System.Collections.Generic;
using System.Net;
using System.Net.Sockets;
using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    // The lobby client on this process's LAN session (device 2), with a bare
    // UDP peer as the lobby server (device 1, on the fixture's lobby port) that records what
    // reaches it and answers only when a test says so.
    [TestFixture]
    public class LanLobbyClientTests : LanFixture
    {
        RemoteDevice server;
        LanLobbyClient lobby;
        string savedServer;

        [SetUp]
        public void StartLobby()
        {
            savedServer = LanLobbyClient.ServerAddress;
            LanLobbyClient.ServerAddress = LanAddresses.Device(1).ToString();
            server = new RemoteDevice(1, LanLobbyClient.ServerPort);
            owned.Add(server);
            Start(LanSession.RoleHost, 2);
            var gameObject = new GameObject("lobby");
            lobby = gameObject.AddComponent<LanLobbyClient>();
            lobby.runOnStart = false;
            Frames.Run(1);
        }

        [TearDown]
        public void EndLobby()
        {
            if (lobby != null)
                Object.Destroy(lobby.gameObject);
            Frames.Run(1);
            LanLobbyClient.ServerAddress = savedServer;
        }

        // What the server received of the type, as readers after the type byte.
        List<UdpIncomingMessage> AtServer(byte type)
        {
            var found = new List<UdpIncomingMessage>();
            foreach (ReceivedMessage message in server.Of(UdpMessageKind.UnconnectedData))
                if (message.Bytes.Length > 0 && message.Bytes[0] == type)
                {
                    UdpIncomingMessage reader = message.Reader();
                    reader.ReadByte();
                    found.Add(reader);
                }
            return found;
        }

        // A server message: code 5, then the type and its fields.
        void FromServer(params object[] fields)
        {
            var message = new UdpOutgoingMessage();
            message.WriteByte(LanSession.UnconnectedLobby);
            foreach (object field in fields)
                RemoteDevice.Write(message, field);
            server.Peer.SendUnconnectedMessage(message, LanAddresses.SessionOf(2));
        }

        void Punch(RemoteDevice from, string name)
        {
            var message = new UdpOutgoingMessage();
            message.WriteByte(LanSession.UnconnectedPunch);
            message.WriteString(name);
            message.WriteEndPoint(LanAddresses.SessionOf(2));
            from.Peer.SendUnconnectedMessage(message, LanAddresses.SessionOf(2));
        }

        [Test]
        public void HostListsLeaveOutThisDeviceAndDropHostsThatVanished()
        {
            RemoteDevice ann = Remote(3);
            FromServer(LanLobbyClient.Welcome, "me", new IPEndPoint(IPAddress.Parse("203.0.113.5"), 4000), 3, "ann", "me", "bo");
            Assert.IsTrue(Frames.RunUntil(() => lobby.LobbyId == "me"), "welcomed");
            CollectionAssert.AreEqual(new[] { "ann", "bo" }, lobby.HostNames);
            Assert.AreEqual("203.0.113.5:4000", lobby.PublicEndPoint.ToString());

            lobby.RequestJoin("ann");
            Assert.IsTrue(server.RunUntil(() => AtServer(LanLobbyClient.JoinRequest).Count == 1), "the join request");
            UdpIncomingMessage join = AtServer(LanLobbyClient.JoinRequest)[0];
            Assert.AreEqual("me", join.ReadString());
            Assert.AreEqual("ann", join.ReadString());
            Punch(ann, "ann");
            Assert.IsTrue(Frames.RunUntil(() => LanHostRegistry.Hosts.Length == 1), "ann punched");

            FromServer(LanLobbyClient.HostList, 1, "bo");
            Assert.IsTrue(Frames.RunUntil(() => lobby.HostNames.Length == 1 && lobby.HostNames[0] == "bo"));
            Assert.AreEqual(0, LanHostRegistry.Hosts.Length, "ann went from the list");
        }

        [Test]
        public void OnlyAHostAskedForEntersAndOnlyOnce()
        {
            RemoteDevice ann = Remote(3);
            Punch(ann, "zed");
            lobby.RequestJoin("ann");
            Punch(ann, "ann");
            Punch(ann, "ann");
            Assert.IsTrue(Frames.RunUntil(() => LanHostRegistry.Hosts.Length == 1));
            Frames.Run(10);
            Assert.AreEqual(1, LanHostRegistry.Hosts.Length);
            Assert.AreEqual("ann", LanHostRegistry.Hosts[0].Name);
            Assert.AreEqual(ann.EndPoint, LanHostRegistry.Hosts[0].EndPoint);
        }

        [Test]
        public void ServerMessagesCountOnlyFromTheServer()
        {
            RemoteDevice impostor = Remote(3);
            var message = new UdpOutgoingMessage();
            message.WriteByte(LanSession.UnconnectedLobby);
            message.WriteByte(LanLobbyClient.Welcome);
            message.WriteString("stolen");
            message.WriteEndPoint(impostor.EndPoint);
            message.WriteInt(0);
            impostor.Peer.SendUnconnectedMessage(message, LanAddresses.SessionOf(2));
            FromServer(LanLobbyClient.Welcome, "mine", impostor.EndPoint, 0);
            Assert.IsTrue(Frames.RunUntil(() => lobby.LobbyId == "mine"));
            Frames.Run(10);
            Assert.AreEqual("mine", lobby.LobbyId);
        }

        [TestCase("10.0.0.2", 5, "10.0.0.1", 5, -1)]
        [TestCase("10.0.0.1", 5, "10.0.0.1", 6, 1)]
        [TestCase("10.0.0.1", 5, "10.0.0.1", 5, 0)]
        [TestCase("9.0.0.9", 9, "10.0.0.1", 1, 1)]
        public void EndPointsCompareByAddressThenPort(string a, int aPort, string b, int bPort, int expected)
        {
            Assert.AreEqual(expected, LanLobbyClient.CompareEndPoints(new IPEndPoint(IPAddress.Parse(a), aPort), new IPEndPoint(IPAddress.Parse(b), bPort)));
        }

        [Test]
        public void APunchGoesOncePerCycleAndOnlyOutsideThisSubnet()
        {
            byte[] own = LanAddresses.Device(2).GetAddressBytes();
            var elsewhere = new IPAddress(new byte[] { 127, own[1], (byte)(own[2] ^ 1), 20 });
            using (var far = new UdpClient(new IPEndPoint(elsewhere, 0)))
            {
                lobby.PunchTowards(LanAddresses.SessionOf(20));
                var target = (IPEndPoint)far.Client.LocalEndPoint;
                lobby.PunchTowards(target);
                lobby.PunchTowards(target);
                var from = new IPEndPoint(IPAddress.Any, 0);
                // Waits that keep their deadlines, collections or not.
                Assert.IsTrue(SocketWaits.WaitReadable(far.Client, 2000), "a punch");
                byte[] punch = far.Receive(ref from);
                Assert.AreEqual(LanAddresses.SessionOf(2), from);
                Assert.IsFalse(SocketWaits.WaitReadable(far.Client, 300), "one punch only");
                Assert.Greater(punch.Length, 0);
            }
        }

        [Test]
        public void AnIdentityNamesTheProbedTextAndItsKind()
        {
            lobby.SendIdentity(1, "x");
            Assert.IsTrue(server.RunUntil(() => AtServer(LanLobbyClient.Identity).Count == 1));
            CollectionAssert.AreEqual(new byte[] { 12, 1, 0, 0, 0, (byte)'x', 1 }, server.Of(UdpMessageKind.UnconnectedData)[0].Bytes);
        }

        [Test]
        public void TheHostListRoutineAsksEveryOneAndAHalfSecondsAtMostTenTimes()
        {
            lobby.StartCoroutine(lobby.HostListRoutine());
            Frames.Run(73);
            Assert.AreEqual(0, AtServer(LanLobbyClient.HostListRequest).Count, "nothing before 1.5 s");
            Frames.Run(4);
            Assert.IsTrue(server.RunUntil(() => AtServer(LanLobbyClient.HostListRequest).Count >= 1), "the first at 1.5 s");
            Frames.Run(900);
            server.RunUntil(() => AtServer(LanLobbyClient.HostListRequest).Count >= 10);
            Frames.Run(100);
            Assert.AreEqual(10, AtServer(LanLobbyClient.HostListRequest).Count);
        }

        [Test]
        public void AHostNamedDuringAWaitEndsTheRoutineAfterThatWaitsRequest()
        {
            bool done = false;
            lobby.StartCoroutine(Watch(lobby.HostListRoutine(), () => done = true));
            Frames.Run(90);
            var list = new UdpOutgoingMessage();
            list.WriteInt(1);
            list.WriteString("ann");
            lobby.ReadHostList(new UdpIncomingMessage(list.ToArray()));
            Frames.Run(70);
            Assert.IsTrue(done, "ended after the second wait");
            Assert.IsTrue(server.RunUntil(() => AtServer(LanLobbyClient.HostListRequest).Count >= 2));
            Frames.Run(100);
            Assert.AreEqual(2, AtServer(LanLobbyClient.HostListRequest).Count);
        }

        System.Collections.IEnumerator Watch(System.Collections.IEnumerator routine, System.Action ended)
        {
            yield return lobby.StartCoroutine(routine);
            ended();
        }

        [Test]
        public void ProbingSendsTwoProbesAFrame()
        {
            lobby.StartProbing();
            Frames.Run(5);
            lobby.StopProbing();
            Frames.Run(2);
            int sent = lobby.ProbesSent;
            Assert.AreEqual(0, sent % 2);
            Assert.GreaterOrEqual(sent, 10);
            Assert.LessOrEqual(sent, 12);
            Assert.IsTrue(server.RunUntil(() => AtServer(LanLobbyClient.Probe).Count == sent));
        }

        [Test]
        public void TheConnectRoutineDoesNothingWhileAConnectionExists()
        {
            RemoteDevice client = Remote(3);
            client.ConnectTo(LanAddresses.SessionOf(2));
            Assert.IsTrue(Frames.RunUntil(() => LanSession.ConnectionCount() == 1));
            bool done = false;
            lobby.StartCoroutine(Watch(lobby.ConnectRoutine(LanAddresses.SessionOf(4)), () => done = true));
            Frames.Run(2);
            Assert.IsTrue(done);
            Assert.IsFalse(LanLobbyClient.HasConnectTarget);
            Assert.AreEqual(1, LanSession.ConnectionCount());
        }

        [Test]
        public void AConnectAttemptWithoutAnswerIsDroppedAfterTwoSeconds()
        {
            bool done = false;
            lobby.StartCoroutine(Watch(lobby.ConnectRoutine(LanAddresses.SessionOf(9)), () => done = true));
            Frames.Run(2);
            Assert.IsTrue(LanLobbyClient.HasConnectTarget);
            Frames.Run(98);
            Assert.IsFalse(done, "still trying before 2 s");
            Frames.Run(5);
            Assert.IsTrue(done);
            Assert.IsFalse(LanLobbyClient.HasConnectTarget);
            Assert.AreEqual(LanSession.RoleHost, LanSession.Role);
        }

        // With a silent server every cycle fails; from the sixth on each ends
        // with the cycle notice, a leave, a 1.0 s wait and a new announcement.
        [Test]
        public void AfterFiveFailedCyclesEachCycleLeavesAndAnnouncesAgain()
        {
            lobby.StartCoroutine(lobby.MainRoutine());
            var order = new List<string>();
            var failedAt = new float[8];
            var announcedAt = new List<float>();
            for (int frame = 0; frame < 9000 && (lobby.FailedCycles < 7 || announcedAt.Count < 3); ++frame)
            {
                int before = lobby.FailedCycles;
                Frames.Run(1);
                if (lobby.FailedCycles != before)
                    failedAt[lobby.FailedCycles] = Time.time;
                // Around the announcements the network gets time to deliver.
                if (lobby.FailedCycles >= 6)
                    System.Threading.Thread.Sleep(1);
                server.Collect();
                foreach (ReceivedMessage message in server.All)
                {
                    order.Add(message.Bytes[0].ToString());
                    if (message.Bytes[0] == LanLobbyClient.AnnounceMessage)
                        announcedAt.Add(Time.time);
                }
                server.All.Clear();
            }
            string tenRequests = string.Join(",", Repeat("1", 10));
            string sequence = string.Join(",", order.ToArray()).Replace(tenRequests, "L");
            Assert.AreEqual("0,L,10,L,10,L,10,L,10,L,10,L,10,7,0,L,10,7,0", sequence);
            Assert.AreEqual(7, lobby.FailedCycles);
            for (int cycle = 6; cycle <= 7; ++cycle)
            {
                float wait = announcedAt[cycle - 5] - failedAt[cycle];
                Assert.GreaterOrEqual(wait, 0.98f, "no announcement before the 1.0 s wait");
                Assert.Less(wait, 1.5f, "the announcement follows the wait");
            }
        }

        static string[] Repeat(string text, int count)
        {
            var all = new string[count];
            for (int i = 0; i < count; ++i)
                all[i] = text;
            return all;
        }
    }
}
