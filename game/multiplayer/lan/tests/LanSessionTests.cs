using System.Collections.Generic;
using System.Net;
using System.Net.Sockets;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // The LAN session of this process (device 2) with bare UDP peers as the
    // other devices (3, 4, ...).
    [TestFixture]
    public class LanSessionTests : LanFixture
    {
        const string Go = "go";

        UdpConnection Join(RemoteDevice device)
        {
            UdpConnection connection = device.ConnectTo(LanAddresses.SessionOf(2));
            Assert.AreEqual(UdpConnectionStatus.Connected, connection.Status, "connected");
            return connection;
        }

        [Test]
        public void TheHostTellsEachNewClientTheClientsBeforeItAndItsNumber()
        {
            Start(LanSession.RoleHost);
            Assert.AreEqual(MultiplayerMode.Lan, MultiplayerState.Mode);
            RemoteDevice first = Remote(3), second = Remote(4);

            Join(first);
            Assert.IsTrue(first.RunUntil(() => first.DataOf(NetMessageType.PlayerNumber).Count == 1), "first number");
            Assert.AreEqual(0, first.DataOf(NetMessageType.PeerList)[0].ReadInt());
            Assert.AreEqual(2, first.DataOf(NetMessageType.PlayerNumber)[0].ReadInt());

            Join(second);
            Assert.IsTrue(second.RunUntil(() => second.DataOf(NetMessageType.PlayerNumber).Count == 1), "second number");
            UdpIncomingMessage list = second.DataOf(NetMessageType.PeerList)[0];
            Assert.AreEqual(1, list.ReadInt());
            Assert.AreEqual(first.EndPoint, list.ReadEndPoint());
            Assert.AreEqual(3, second.DataOf(NetMessageType.PlayerNumber)[0].ReadInt());
            Assert.AreEqual(2, LanSession.ConnectionCount());
        }

        [Test]
        public void AClientDeniesEveryRequest()
        {
            Start(LanSession.RoleClient);
            RemoteDevice other = Remote(3);
            UdpConnection connection = other.ConnectTo(LanAddresses.SessionOf(2));
            Assert.AreEqual(UdpConnectionStatus.Disconnected, connection.Status);
            Assert.AreEqual(0, LanSession.ConnectionCount());
        }

        [Test]
        public void OnlyHostsOfTheSameGameAreFound()
        {
            LanSession.DiscoveryTargets.Add(LanAddresses.Device(3));
            LanSession.DiscoveryTargets.Add(LanAddresses.Device(4));
            Start(LanSession.RoleClient);
            var found = new List<IPEndPoint>();
            LanSession.OnHostFound = found.Add;
            RemoteDevice otherGame = Remote(3), sameGame = Remote(4);
            LanSession.DiscoverLocalHosts();
            Assert.IsTrue(sameGame.RunUntil(() => otherGame.Of(UdpMessageKind.DiscoveryRequest).Count > 0
                                                  && sameGame.Of(UdpMessageKind.DiscoveryRequest).Count > 0), "both asked");
            Answer(otherGame, "tablet", "another race");
            Answer(sameGame, "phone", Game);
            Assert.IsTrue(Frames.RunUntil(() => found.Count == 1), "found");
            Frames.Run(10);
            CollectionAssert.AreEqual(new[] { sameGame.EndPoint }, found);
            Assert.AreEqual(1, LanHostLists.A.Length);
            Assert.AreEqual("phone", LanHostLists.A[0].Owner);
        }

        static void Answer(RemoteDevice device, string deviceName, string game)
        {
            var answer = new UdpOutgoingMessage();
            answer.WriteString(deviceName);
            answer.WriteString(game);
            device.Peer.SendDiscoveryResponse(answer, device.Of(UdpMessageKind.DiscoveryRequest)[0].Sender);
        }

        [Test]
        public void AHostOnTheLanAnswersDiscoveryWithItsNames()
        {
            Start(LanSession.RoleHost);
            RemoteDevice seeker = Remote(3);
            seeker.Peer.DiscoverLocalPeers(LanSession.Port);
            Assert.IsTrue(seeker.RunUntil(() => seeker.Of(UdpMessageKind.DiscoveryResponse).Count == 1));
            UdpIncomingMessage answer = seeker.Of(UdpMessageKind.DiscoveryResponse)[0].Reader();
            Assert.AreEqual(ThisDevice, answer.ReadString());
            Assert.AreEqual(Game, answer.ReadString());
        }

        [Test]
        public void EventsReachTheMainThreadInOrderAndWorkerLinesAtTheFlush()
        {
            RemoteEventName.Register(Go);
            Start(LanSession.RoleHost);
            var receiver = new RecordingEventReceiver();
            LanSession.EventReceiver = receiver;
            RemoteDevice other = Remote(3);
            UdpConnection connection = Join(other);
            for (int i = 0; i < 40; ++i)
                SendEvent(other, connection, 0, i);
            Assert.IsTrue(Frames.RunUntil(() => receiver.Received.Count == 40), "all events");
            for (int i = 0; i < 40; ++i)
                Assert.AreEqual(Go + ":" + i, receiver.Received[i]);
            Assert.IsTrue(LogHas(Message, "status " + UdpConnectionStatus.Connected), "the worker's line");
        }

        static void SendEvent(RemoteDevice device, UdpConnection connection, byte code, params object[] values)
        {
            var message = new UdpOutgoingMessage();
            message.WriteByte(NetMessageType.Event);
            message.WriteByte(code);
            ValueListCodec.WriteTaggedValues(message, values);
            device.Peer.SendMessage(message, connection, UdpDelivery.ReliableOrdered, 0);
        }

        NetObserver Mirror(int id)
        {
            var gameObject = new GameObject("mirror " + id);
            var observer = gameObject.AddComponent<NetObserver>();
            observer.SetIsLocal(false);
            observer.BindTransport();
            observer.SetNetworkId(id);
            Frames.Run(1);
            return observer;
        }

        [Test]
        public void StatesAndDestroysFindTheirMirrorsAndMalformedMessagesAreDropped()
        {
            RemoteEventName.Register(Go);
            Start(LanSession.RoleHost);
            var receiver = new RecordingEventReceiver();
            LanSession.EventReceiver = receiver;
            NetObserver mirror = Mirror(2001);
            RemoteDevice other = Remote(3);
            UdpConnection connection = Join(other);

            var fields = new List<object> { NetMessageType.State, 999 };
            for (int i = 0; i < 11; ++i)
                fields.Add(1f);
            other.Send(connection, fields.ToArray());
            other.Send(connection, NetMessageType.State, 2001, 1f);
            other.Send(connection, NetMessageType.PeerList, 1000);
            other.Send(connection, NetMessageType.Event, (byte)77, 0);
            other.Send(connection, NetMessageType.Destroy, 2001);
            SendEvent(other, connection, 0, "after");
            Assert.IsTrue(Frames.RunUntil(() => receiver.Received.Count == 1), "the session still takes events");
            Frames.Run(1);

            Assert.IsTrue(LogHas(Message, "State for network object 999"), "unknown id logged");
            Assert.IsTrue(LogHas(Warning, "Malformed State"), "cut-short state");
            Assert.IsTrue(LogHas(Warning, "Malformed PeerList"), "endpoint count beyond the message");
            Assert.IsTrue(LogHas(Warning, "code 77"), "unregistered event");
            Assert.IsTrue(mirror == null, "the mirror is destroyed");
            Assert.IsNull(LanSession.Observers.Find(2001));
        }

        // A stranger's flood is told of once; the connected device's data is
        // taken (its ping answered).
        [Test]
        public void UnconnectedDataCountsOnlyFromAConnectedDevice()
        {
            Start(LanSession.RoleHost);
            var data = new UdpOutgoingMessage();
            data.WriteByte(LanSession.UnconnectedData);
            data.WriteByte(NetMessageType.Ping);
            data.WriteFloat(4f);
            RemoteDevice stranger = Remote(4);
            for (int i = 0; i < 20; ++i)
                stranger.Peer.SendUnconnectedMessage(data, LanAddresses.SessionOf(2));
            Assert.IsTrue(Frames.RunUntil(() => LogHas(Warning, "not connected")), "refused");
            Frames.Run(10);
            Assert.AreEqual(1, LogCount(Warning, "not connected"), "once for the sender");

            RemoteDevice other = Remote(3);
            Join(other);
            other.Peer.SendUnconnectedMessage(data, LanAddresses.SessionOf(2));
            Assert.IsTrue(other.RunUntil(() => other.DataOf(NetMessageType.Pong).Count == 1), "taken from the connected device");
        }

        // A connected device's empty messages are told of once for it, however
        // many it sends; another sender's once for that one.
        [Test]
        public void EmptyMessagesAreToldOncePerSender()
        {
            Start(LanSession.RoleHost);
            RemoteDevice first = Remote(3), second = Remote(4);
            UdpConnection fromFirst = Join(first), fromSecond = Join(second);
            for (int i = 0; i < 30; ++i)
                first.Send(fromFirst);
            second.Send(fromSecond);
            Assert.IsTrue(Frames.RunUntil(() => LogCount(Warning, "an empty message was dropped") == 2), "both told");
            for (int i = 0; i < 30; ++i)
                first.Send(fromFirst);
            first.Send(fromFirst, NetMessageType.Ping, 4f);
            Assert.IsTrue(first.RunUntil(() => first.DataOf(NetMessageType.Pong).Count == 1), "still served");
            Frames.Run(10);
            Assert.AreEqual(1, LogCount(Warning, "an empty message was dropped (" + first.EndPoint + ")"));
            Assert.AreEqual(1, LogCount(Warning, "an empty message was dropped (" + second.EndPoint + ")"));
        }

        // A client takes its number and the other clients' endpoints only from
        // the host it joined, and only a number of the session's players: the
        // host gives 3 of 4 after -5, 0, 5 and 2^31-1; a fellow client's
        // number and peer list are refused (it would have this device connect
        // wherever it names). Each refusal once per sender.
        [Test]
        public void OnlyTheJoinedHostGivesANumberOfTheSessionAndThePeerList()
        {
            Start(LanSession.RoleClient, 3);
            RemoteDevice host = Remote(3), fellow = Remote(4), target = Remote(5);
            LanSession.Connect(host.EndPoint, LanSession.RoleClient);
            Assert.IsTrue(host.RunUntil(() => host.Peer.ConnectionsCount == 1), "joined");
            UdpConnection toClient = host.Peer.Connections[0];
            foreach (int number in new[] { -5, 0, 5, int.MaxValue, 5 })
                host.Send(toClient, NetMessageType.PlayerNumber, number);
            host.Send(toClient, NetMessageType.PlayerNumber, 3);
            Assert.IsTrue(Frames.RunUntil(() => LanSession.PlayerNumber == 3), "the host's number of the session");
            Assert.AreEqual(2, MultiplayerState.LocalPlayerIndex);
            Assert.AreEqual(1, LogCount(Warning, "is not one of the session's 1 to 4"), "once for the host");

            host.Send(toClient, NetMessageType.PeerList, 1, fellow.EndPoint);
            Assert.IsTrue(fellow.RunUntil(() => fellow.Peer.ConnectionsCount == 1), "connected to the listed client");
            UdpConnection fromFellow = fellow.Peer.Connections[0];
            fellow.Send(fromFellow, NetMessageType.PlayerNumber, 2);
            fellow.Send(fromFellow, NetMessageType.PeerList, 1, target.EndPoint);
            fellow.Send(fromFellow, NetMessageType.PeerList, 1, target.EndPoint);
            Assert.IsTrue(Frames.RunUntil(() => LogHas(Warning, "a peer list from a device that is not this client's host")));
            Frames.Run(10);
            target.Collect();
            Assert.AreEqual(0, target.All.Count, "nothing was sent where the fellow's list named");
            Assert.AreEqual(0, target.Peer.ConnectionsCount);
            Assert.AreEqual(3, LanSession.PlayerNumber);
            Assert.AreEqual(1, LogCount(Warning, "player number 2 from a device that is not this client's host"));
            Assert.AreEqual(1, LogCount(Warning, "a peer list from a device that is not this client's host"));
        }

        // A host is given no number by its clients.
        [Test]
        public void AHostTakesNoNumberFromAClient()
        {
            Start(LanSession.RoleHost);
            RemoteDevice client = Remote(3);
            UdpConnection connection = Join(client);
            client.Send(connection, NetMessageType.PlayerNumber, 2);
            Assert.IsTrue(Frames.RunUntil(() => LogHas(Warning, "player number 2 from a device that is not this client's host")));
            Assert.AreEqual(1, LanSession.PlayerNumber);
        }

        [Test]
        public void BufferedEventsAreKeptOnlyWhileConnectedAndReplayedToLaterClients()
        {
            RemoteEventName.Register(Go);
            Start(LanSession.RoleHost);
            LanSession.SendEvent(Go, true, UdpDelivery.ReliableOrdered, 1);
            Assert.AreEqual(0, LanSession.BufferedEvents.Length, "nobody to send to");

            RemoteDevice first = Remote(3);
            Join(first);
            LanSession.SendEvent(Go, true, UdpDelivery.ReliableOrdered, 2);
            Assert.AreEqual(1, LanSession.BufferedEvents.Length);
            RemoteDevice second = Remote(4);
            Join(second);
            Assert.IsTrue(second.RunUntil(() => second.DataOf(NetMessageType.Event).Count == 1), "the replay");
            UdpIncomingMessage replay = second.DataOf(NetMessageType.Event)[0];
            Assert.AreEqual(0, replay.ReadByte());
            CollectionAssert.AreEqual(new object[] { 2 }, ValueListCodec.ReadTaggedValues(replay));
        }

        [Test]
        public void AClientPingsEverySecondAndLearnsTheClockFromPongs()
        {
            Start(LanSession.RoleClient);
            RemoteDevice host = Remote(3);
            LanSession.Connect(host.EndPoint, LanSession.RoleClient);
            Assert.IsTrue(host.RunUntil(() => host.Peer.ConnectionsCount == 1), "connected");
            Assert.IsTrue(host.RunUntil(() => host.DataOf(NetMessageType.Ping).Count >= 1), "a ping");
            float sent = host.DataOf(NetMessageType.Ping)[0].ReadFloat();
            int before = host.DataOf(NetMessageType.Ping).Count;
            Frames.Run(55);
            Assert.IsTrue(host.RunUntil(() => host.DataOf(NetMessageType.Ping).Count == before + 1), "one more a second later");

            host.Send(host.Peer.Connections[0], NetMessageType.Pong, sent, 50f);
            Assert.IsTrue(Frames.RunUntil(() => LanSession.Instance.Clock.SampleCount == 1), "the pong");
            Assert.AreEqual(50f - LanSession.Instance.AverageLatency(), LanSession.Instance.NetworkTime(), 1e-4);
            Assert.Greater(LanSession.Instance.AverageLatency(), 0f);
        }

        [Test]
        public void AHostNeitherPingsNorKeepsItsPingLoop()
        {
            Start(LanSession.RoleHost);
            RemoteDevice client = Remote(3);
            Join(client);
            Frames.Run(120);
            client.Collect();
            Assert.AreEqual(0, client.DataOf(NetMessageType.Ping).Count);
        }

        [Test]
        public void ASecondShutdownOnlyResetsAndThePortIsFreeAgain()
        {
            Start(LanSession.RoleHost);
            RemoteDevice other = Remote(3);
            UdpConnection connection = Join(other);
            LanSession.Shutdown("closing");
            Assert.IsTrue(other.RunUntil(() => connection.Status == UdpConnectionStatus.Disconnected), "the other side hears it");
            Assert.IsNull(LanSession.Peer);
            Assert.IsNull(LanSession.Instance);
            Assert.AreEqual(MultiplayerMode.None, MultiplayerState.Mode);
            Assert.AreEqual(LanSession.RoleNone, LanSession.Role);

            LanSession.Shutdown("again");
            Assert.AreEqual(1, LanSession.PlayerNumber);
            Assert.AreEqual(0, LanSession.ConnectionCount());

            Start(LanSession.RoleHost);
            Assert.IsTrue(LanSession.Peer.IsRunning, "the session port binds again");
        }

        // Off the plain LAN mode a host takes a player only while it is not
        // joining another device; a refused one is told why.
        [TestCase(false, true, TestName = "WithoutAConnectTargetTheRequesterIsApproved")]
        [TestCase(true, false, TestName = "WithAnotherConnectTargetTheRequesterIsRefused")]
        public void OffTheLanModeTheConnectTargetDecides(bool otherTarget, bool approved)
        {
            Start(LanSession.RoleHost);
            MultiplayerState.Mode = MultiplayerMode.LanAlternate;
            if (otherTarget)
                LanLobbyClient.SetConnectTarget(LanAddresses.SessionOf(9));
            RemoteDevice other = Remote(3);
            UdpConnection connection = other.ConnectTo(LanAddresses.SessionOf(2));
            Assert.AreEqual(approved, connection.Status == UdpConnectionStatus.Connected);
            if (approved)
            {
                Assert.IsTrue(Frames.RunUntil(() => LanSession.Role == LanSession.RoleClient), "the approving device becomes a client");
                return;
            }
            Assert.IsTrue(other.RunUntil(() => other.Of(UdpMessageKind.UnconnectedData).Count == 1), "the reason");
            UdpIncomingMessage reason = other.Of(UdpMessageKind.UnconnectedData)[0].Reader();
            Assert.AreEqual(LanSession.UnconnectedRefused, reason.ReadByte());
            Assert.IsNotEmpty(reason.ReadString());
            Assert.AreEqual(LanSession.RoleHost, LanSession.Role);
        }

        [Test]
        public void AProbeReplyGoesAfterItsDelayAndNoneForMinusOne()
        {
            Start(LanSession.RoleHost);
            int replied = 0;
            LanSession.OnProbeReplied = () => ++replied;
            try
            {
                RemoteDevice asker = Remote(3);
                LanSession.Instance.SendProbe(asker.EndPoint, -1f);
                LanSession.Instance.SendProbe(asker.EndPoint, 0.5f);
                Frames.Run(20);
                Assert.AreEqual(0, replied, "not before the delay");
                Assert.IsTrue(asker.RunUntil(() => asker.Of(UdpMessageKind.UnconnectedData).Count == 1));
                Assert.AreEqual(1, replied);
                CollectionAssert.AreEqual(new byte[] { 4 }, asker.Of(UdpMessageKind.UnconnectedData)[0].Bytes);
                Frames.Run(50);
                Assert.AreEqual(1, asker.Of(UdpMessageKind.UnconnectedData).Count);
            }
            finally
            {
                LanSession.OnProbeReplied = null;
            }
        }

        [Test]
        public void AHostSendsItsMirrorsStatesEverySecond()
        {
            Start(LanSession.RoleHost);
            NetObserver mirror = Mirror(3001);
            mirror.transform.position = new Vector3(1f, 2f, 3f);
            RemoteDevice client = Remote(3);
            Join(client);
            Frames.Run(110);
            Assert.IsTrue(client.RunUntil(() => client.DataOf(NetMessageType.State).Count >= 2), "states");
            UdpIncomingMessage state = client.DataOf(NetMessageType.State)[0];
            Assert.AreEqual(3001, state.ReadInt());
            state.ReadFloat();
            Assert.AreEqual(new[] { 1f, 2f, 3f }, new[] { state.ReadFloat(), state.ReadFloat(), state.ReadFloat() });
            Assert.LessOrEqual(client.DataOf(NetMessageType.State).Count, 4);
            Object.Destroy(mirror.gameObject);
        }

        [Test]
        public void ATakenPortIsReportedAndLeavesNoPeer()
        {
            using (RemoteDevice other = new RemoteDevice(2))
            {
                Start(LanSession.RoleHost);
                Assert.IsNull(LanSession.Peer, "no second peer on the port");
                Assert.IsTrue(LogHas(Error, "cannot use port"));
            }
        }

        [Test]
        public void ConnectWithoutASessionWarnsAndAnswersNone()
        {
            Assert.IsNull(LanSession.Connect(LanAddresses.SessionOf(3), LanSession.RoleClient));
            Assert.IsTrue(LogHas(Warning, "without a session"));
        }
    }
}
