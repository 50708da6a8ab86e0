using System.Collections.Generic;
using System.Net;
using System.Net.Sockets;
using NUnit.Framework;

namespace Game.Tests
{
    // Two UDP peers of this process on loopback addresses of their own, and
    // a bare socket for datagrams no peer would send.
    [TestFixture]
    public class UdpPeerTests
    {
        RemoteDevice host;
        RemoteDevice client;

        [SetUp]
        public void StartPeers()
        {
            host = new RemoteDevice(5, 0, true);
            client = new RemoteDevice(6, 0);
        }

        [TearDown]
        public void StopPeers()
        {
            client.Dispose();
            host.Dispose();
        }

        UdpConnection Connected()
        {
            UdpConnection connection = client.Peer.Connect(host.EndPoint);
            Assert.IsTrue(host.RunUntil(() => host.Of(UdpMessageKind.ConnectionApproval).Count == 1), "the host is asked");
            host.Of(UdpMessageKind.ConnectionApproval)[0].Connection.Approve();
            Assert.IsTrue(client.RunUntil(() => connection.Status == UdpConnectionStatus.Connected), "connected");
            return connection;
        }

        [Test]
        public void ReliableMessagesArriveInOrderAndOnlyOnce()
        {
            UdpConnection connection = Connected();
            for (int i = 0; i < 200; ++i)
                client.Send(connection, i);
            Assert.IsTrue(host.RunUntil(() => host.Of(UdpMessageKind.Data).Count >= 200), "all arrive");
            List<ReceivedMessage> data = host.Of(UdpMessageKind.Data);
            Assert.AreEqual(200, data.Count);
            for (int i = 0; i < 200; ++i)
                Assert.AreEqual(i, data[i].Reader().ReadInt());
            Assert.AreEqual(client.EndPoint, data[0].Sender);
            Assert.AreEqual(1, host.Peer.ConnectionsCount);
        }

        [Test]
        public void ADeniedRequestStaysDeniedAndTheRequesterHearsWhy()
        {
            UdpConnection connection = client.Peer.Connect(host.EndPoint);
            Assert.IsTrue(host.RunUntil(() => host.Of(UdpMessageKind.ConnectionApproval).Count == 1));
            UdpConnection request = host.Of(UdpMessageKind.ConnectionApproval)[0].Connection;
            request.Deny("not now");
            request.Approve();
            Assert.IsTrue(client.RunUntil(() => client.Of(UdpMessageKind.StatusChanged).Count == 1), "refused");
            Assert.AreEqual(UdpConnectionStatus.Disconnected, connection.Status);
            UdpIncomingMessage status = client.Of(UdpMessageKind.StatusChanged)[0].Reader();
            Assert.AreEqual(UdpConnectionStatus.Disconnected, status.ReadByte());
            Assert.AreEqual("not now", status.ReadString());
            Assert.AreEqual(0, host.Peer.ConnectionsCount);
        }

        [Test]
        public void ADisconnectReachesTheOtherSide()
        {
            UdpConnection connection = Connected();
            connection.Disconnect("bye");
            Assert.IsTrue(host.RunUntil(() => host.Of(UdpMessageKind.StatusChanged).Count == 2));
            Assert.AreEqual(0, host.Peer.ConnectionsCount);
            UdpIncomingMessage status = host.Of(UdpMessageKind.StatusChanged)[1].Reader();
            Assert.AreEqual(UdpConnectionStatus.Disconnected, status.ReadByte());
            Assert.AreEqual("bye", status.ReadString());
        }

        [Test]
        public void DiscoveryAndIntroductionReachPeersOfTheSameApplication()
        {
            client.Peer.Configuration.DiscoveryTargets.Clear();
            client.Peer.Configuration.DiscoveryTargets.Add(LanAddresses.Device(5));
            client.Peer.DiscoverLocalPeers(host.EndPoint.Port);
            Assert.IsTrue(host.RunUntil(() => host.Of(UdpMessageKind.DiscoveryRequest).Count == 1), "the request");
            var answer = new UdpOutgoingMessage();
            answer.WriteString("hello");
            host.Peer.SendDiscoveryResponse(answer, host.Of(UdpMessageKind.DiscoveryRequest)[0].Sender);
            Assert.IsTrue(client.RunUntil(() => client.Of(UdpMessageKind.DiscoveryResponse).Count == 1), "the response");
            Assert.AreEqual("hello", client.Of(UdpMessageKind.DiscoveryResponse)[0].Reader().ReadString());

            using (var server = new RemoteDevice(7, 0))
            {
                host.Peer.Configuration.IsFacilitator = sender => sender.Equals(server.EndPoint);
                client.Peer.Configuration.IsFacilitator = sender => sender.Equals(server.EndPoint);
                server.Peer.Introduce(host.EndPoint, client.EndPoint, "token");
                Assert.IsTrue(client.RunUntil(() => client.Of(UdpMessageKind.NatIntroductionSuccess).Count == 1
                                                    && host.Of(UdpMessageKind.NatIntroductionSuccess).Count == 1), "both punched");
                Assert.AreEqual(host.EndPoint, client.Of(UdpMessageKind.NatIntroductionSuccess)[0].Sender);
            }
        }

        static byte[] Text(string text)
        {
            var message = new UdpOutgoingMessage();
            message.WriteString(text);
            return message.ToArray();
        }

        static byte[] Join(params object[] parts)
        {
            var all = new List<byte>();
            foreach (object part in parts)
            {
                if (part is byte[])
                    all.AddRange((byte[])part);
                else if (part is int)
                    all.AddRange(System.BitConverter.GetBytes((int)part));
                else
                    all.Add((byte)part);
            }
            return all.ToArray();
        }

        // Each datagram is dropped with exactly one warning; nothing else
        // reaches the queue and the peer keeps working.
        static IEnumerable<TestCaseData> Hostile()
        {
            yield return new TestCaseData(Join((byte)5, (byte)1)).SetName("ReliableCutShort");
            yield return new TestCaseData(Join((byte)8, 1000, (byte)1)).SetName("PayloadLengthBeyondTheDatagram");
            yield return new TestCaseData(Join((byte)8, -4)).SetName("NegativePayloadLength");
            yield return new TestCaseData(Join((byte)1, 1 << 30)).SetName("TextLengthBeyondTheDatagram");
            yield return new TestCaseData(Join((byte)99, 1, 2)).SetName("UnknownType");
            yield return new TestCaseData(Join((byte)1, Text("another game"))).SetName("ConnectRequestOfAnotherApplication");
            yield return new TestCaseData(Join((byte)10, Text("another game"), 0)).SetName("DiscoveryResponseOfAnotherApplication");
            yield return new TestCaseData(Join((byte)5, 0, 1, (byte)8)).SetName("DataWithoutConnection");
            yield return new TestCaseData(Join((byte)13, Text(LanSession.ApplicationIdentifier), (byte)9, 1, 2)).SetName("EndPointOfNineBytes");
            yield return new TestCaseData(new byte[9000]).SetName("Oversized");
        }

        [TestCaseSource(nameof(Hostile))]
        public void AHostileDatagramIsDroppedWithOneWarning(byte[] datagram)
        {
            using (var stranger = new UdpClient(new IPEndPoint(LanAddresses.Device(8), 0)))
                stranger.Send(datagram, datagram.Length, host.EndPoint);
            Assert.IsTrue(host.RunUntil(() => host.All.Count > 0), "the warning");
            host.Collect();
            Assert.AreEqual(1, host.All.Count);
            Assert.AreEqual(UdpMessageKind.WarningMessage, host.All[0].Kind);
            StringAssert.Contains("dropped", host.All[0].Reader().ReadString());

            host.All.Clear();
            UdpConnection connection = Connected();
            client.Send(connection, 42);
            Assert.IsTrue(host.RunUntil(() => host.Of(UdpMessageKind.Data).Count == 1), "still talking");
        }

        static byte[] Introduction(IPEndPoint other, string token)
        {
            var message = new UdpOutgoingMessage();
            message.WriteByte(13);
            message.WriteString(LanSession.ApplicationIdentifier);
            message.WriteEndPoint(other);
            message.WriteString(token);
            return message.ToArray();
        }

        // An introduction makes the peer punch towards the endpoint it names:
        // taken from the facilitator alone, with a small token. A stranger's
        // flood of them, and the facilitator's with a huge token, send
        // nothing anywhere and are each told once.
        [Test]
        public void OnlyTheFacilitatorsIntroductionWithASmallTokenIsPunchedTowards()
        {
            IPAddress facilitator = LanAddresses.Device(7);
            host.Peer.Configuration.IsFacilitator = sender => sender.Address.Equals(facilitator);
            using (var target = new RemoteDevice(9, 0))
            {
                byte[] introduction = Introduction(target.EndPoint, "token");
                using (var stranger = new UdpClient(new IPEndPoint(LanAddresses.Device(8), 0)))
                    for (int i = 0; i < 20; ++i)
                        stranger.Send(introduction, introduction.Length, host.EndPoint);
                byte[] huge = Introduction(target.EndPoint, new string('x', 5000));
                using (var server = new UdpClient(new IPEndPoint(facilitator, 0)))
                {
                    for (int i = 0; i < 3; ++i)
                        server.Send(huge, huge.Length, host.EndPoint);
                    Assert.IsTrue(host.RunUntil(() => host.All.Count >= 2), "the warnings");
                    Frames.Run(10);
                    host.Collect();
                    Assert.AreEqual(2, host.All.Count, "one for the stranger, one for the huge token");
                    StringAssert.Contains("which is no facilitator here", host.All[0].Reader().ReadString());
                    StringAssert.Contains("a token of 5000 characters", host.All[1].Reader().ReadString());
                    target.Collect();
                    Assert.AreEqual(0, target.All.Count, "no punch went to the named endpoint");

                    server.Send(introduction, introduction.Length, host.EndPoint);
                    Assert.IsTrue(target.RunUntil(() => target.Of(UdpMessageKind.NatIntroductionSuccess).Count == 1),
                                  "the facilitator's introduction is punched towards");
                    Assert.AreEqual(host.EndPoint, target.Of(UdpMessageKind.NatIntroductionSuccess)[0].Sender);
                }
            }
        }

        [Test]
        public void AFullSessionRefusesWithoutAsking()
        {
            host.Peer.Configuration.MaximumConnections = 1;
            Connected();
            using (var third = new RemoteDevice(9, 0))
            {
                UdpConnection refused = third.Peer.Connect(host.EndPoint);
                Assert.IsTrue(third.RunUntil(() => refused.Status == UdpConnectionStatus.Disconnected));
                Assert.AreEqual(1, host.Of(UdpMessageKind.ConnectionApproval).Count);
            }
        }

        [Test]
        public void AShutDownPeerFreesItsPort()
        {
            IPEndPoint bound = host.EndPoint;
            host.Dispose();
            var configuration = new UdpPeerConfiguration(LanSession.ApplicationIdentifier) { Port = bound.Port, LocalAddress = bound.Address };
            var again = new UdpPeer(configuration);
            again.Start();
            again.Shutdown("done");
            host = new RemoteDevice(5, 0, true);
        }
    }
}
