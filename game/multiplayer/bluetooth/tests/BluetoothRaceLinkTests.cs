using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // The race link between the Bluetooth session and the game: what it sends
    // when the peer connects and how it relays what the peer sends.
    [TestFixture]
    public class BluetoothRaceLinkTests : BluetoothFixture
    {
        static readonly string[] GameEvents =
        {
            BluetoothRaceLink.ReadyEvent, BluetoothRaceLink.SelectionAEvent, BluetoothRaceLink.SelectionBEvent,
            "other_a", BluetoothRaceLink.RaceSeedEvent, "other_b", BluetoothRaceLink.StartEvent,
        };

        BluetoothRaceLink link;
        readonly List<string> heard = new List<string>();
        readonly object owner = new object();

        [SetUp]
        public void BeginLink()
        {
            link = new BluetoothRaceLink();
            heard.Clear();
            BluetoothRaceLink.RaceSeed = -1;
            BluetoothRaceLink.ClearPeerSelections();
            foreach (string name in GameEvents)
                RemoteEventName.Register(name);
            foreach (string name in new List<string>(GameEvents) { BluetoothRaceLink.PeerLostEvent, "unlisted" })
            {
                string listened = name;
                EventBus.AddListener(listened, owner, payload =>
                {
                    var parts = new List<string> { listened };
                    for (int i = 0; i < payload.Count; ++i)
                        parts.Add(payload.Get<object>(i).ToString());
                    heard.Add(string.Join(" ", parts));
                });
            }
            Bluetooth.EventReceiver = link;
        }

        [TearDown]
        public void EndLink()
        {
            EventBus.RemoveListenersOf(owner);
            SaveManager.Data = null;
            BluetoothRaceLink.RaceSeed = -1;
        }

        static byte[] EventMessage(string name, params object[] values)
        {
            var message = new BluetoothMessage();
            message.WriteByte(NetMessageType.Event);
            message.WriteByte(new RemoteEventName(name).Code);
            ValueListCodec.WriteTaggedValues(message, values);
            return message.Data;
        }

        List<KeyValuePair<string, object[]>> SentEvents()
        {
            var events = new List<KeyValuePair<string, object[]>>();
            foreach (byte[] bytes in peer.SentOf(NetMessageType.Event))
            {
                var message = new BluetoothMessage(bytes);
                message.ReadByte();
                string name = RemoteEventName.FromCode(message.ReadByte()).Name;
                events.Add(new KeyValuePair<string, object[]>(name, ValueListCodec.ReadTaggedValues(message)));
            }
            return events;
        }

        [TestCase(1, 2)]
        [TestCase(0, 3)]
        public void AConnectionSendsTheSelectionsAndOnTheHostTheSeed(int localIndex, int events)
        {
            SaveManager.Data = new PlayerSaveData();
            SaveManager.Data.SetSelectedItemId(0, "rider_x");
            MultiplayerState.LocalPlayerIndex = localIndex;
            link.OnPeerConnected("10");

            List<KeyValuePair<string, object[]>> sent = SentEvents();
            Assert.AreEqual(events, sent.Count);
            Assert.AreEqual(BluetoothRaceLink.SelectionAEvent, sent[0].Key);
            Assert.AreEqual(BluetoothRaceLink.SelectionBEvent, sent[1].Key);
            CollectionAssert.AreEqual(new object[] { "rider_x", PlayerSaveData.DefaultVariantId }, sent[0].Value);
            // No board selected: the default one goes.
            CollectionAssert.AreEqual(new object[] { PlayerSaveData.DefaultItemIds[1], PlayerSaveData.DefaultVariantId }, sent[1].Value);
            foreach (var message in peer.Sent)
                Assert.AreEqual(ByteTransportCore.Reliable, message.Value);
            if (localIndex == 0)
            {
                Assert.AreEqual(BluetoothRaceLink.RaceSeedEvent, sent[2].Key);
                int seed = (int)sent[2].Value[0];
                Assert.That(seed, Is.InRange(0, int.MaxValue - 1));
                Assert.AreEqual(seed, BluetoothRaceLink.RaceSeed);
            }
            else
            {
                Assert.AreEqual(-1, BluetoothRaceLink.RaceSeed);
            }
        }

        // The seed is drawn as the link is made, so the numbers drawn until the
        // peer comes (a wait of the network's) never change the road.
        [Test]
        public void TheHostsSeedIsDrawnBeforeThePeerComes()
        {
            SaveManager.Data = new PlayerSaveData();
            MultiplayerState.LocalPlayerIndex = 0;
            link.OnPeerConnected("10");
            int first = BluetoothRaceLink.RaceSeed;
            for (int i = 0; i < 10; ++i)
                Random.Range(0, 100);
            BluetoothRaceLink.RaceSeed = -1;
            link.OnPeerConnected("10");
            Assert.AreEqual(first, BluetoothRaceLink.RaceSeed);
        }

        [Test]
        public void APeersLongTextsAreCutInTheLogAndKeptWhole()
        {
            string rider = new string('r', 5000);
            OrvexEngine.Tests.LogProbe.LogStart();
            try
            {
                Bluetooth.Core.Receive(EventMessage(BluetoothRaceLink.SelectionAEvent, rider, "red"));
                BluetoothRaceLink.PeerSelections();
                int longest = 0;
                for (int i = 0; i < OrvexEngine.Tests.LogProbe.LogEntryCount(); ++i)
                    longest = System.Math.Max(longest, OrvexEngine.Tests.LogProbe.LogEntryMessage(i).Length);
                Assert.Less(longest, 400);
            }
            finally
            {
                OrvexEngine.Tests.LogProbe.LogStop();
            }
            Assert.AreEqual(rider, BluetoothRaceLink.PeerSelections()[0]);
        }

        [Test]
        public void ThePeersStartFixesThePlayerNumbers()
        {
            Bluetooth.Core.Receive(EventMessage(BluetoothRaceLink.StartEvent));
            Assert.IsTrue(MultiplayerState.RaceStarted);
        }

        [Test]
        public void ReceivedEventsAreRelayedUnderTheirOwnNamesExceptTheSeed()
        {
            Bluetooth.Core.Receive(EventMessage(BluetoothRaceLink.RaceSeedEvent, 1234));
            Bluetooth.Core.Receive(EventMessage(BluetoothRaceLink.SelectionAEvent, "rider_x", "red"));
            Bluetooth.Core.Receive(EventMessage(BluetoothRaceLink.SelectionBEvent, "board_y", "blue"));
            Bluetooth.Core.Receive(EventMessage(BluetoothRaceLink.StartEvent, 2.5f));
            Bluetooth.Core.Receive(EventMessage("other_a", 7));

            Assert.AreEqual(1234, BluetoothRaceLink.RaceSeed);
            CollectionAssert.AreEqual(new[]
            {
                BluetoothRaceLink.SelectionAEvent + " rider_x red",
                BluetoothRaceLink.SelectionBEvent + " board_y blue",
                BluetoothRaceLink.StartEvent + " 2.5",
                "other_a 7",
            }, heard);
            CollectionAssert.AreEqual(new[] { "rider_x", "red", "board_y", "blue" }, BluetoothRaceLink.PeerSelections());
        }

        [Test]
        public void TheFirstPlayersSeedStandsAndEventsOfTheWrongShapeAreDropped()
        {
            MultiplayerState.LocalPlayerIndex = 0;
            BluetoothRaceLink.RaceSeed = 55;
            Bluetooth.Core.Receive(EventMessage(BluetoothRaceLink.RaceSeedEvent, 1234));
            Assert.AreEqual(55, BluetoothRaceLink.RaceSeed, "the peer never replaces the first player's seed");

            MultiplayerState.LocalPlayerIndex = 1;
            Bluetooth.Core.Receive(EventMessage(BluetoothRaceLink.RaceSeedEvent, "not a number"));
            Assert.AreEqual(55, BluetoothRaceLink.RaceSeed);
            Bluetooth.Core.Receive(EventMessage(BluetoothRaceLink.RaceSeedEvent, 77));
            Assert.AreEqual(77, BluetoothRaceLink.RaceSeed, "the second player takes the first player's seed");

            Bluetooth.Core.Receive(EventMessage(BluetoothRaceLink.SelectionAEvent, 3, "red"));
            Bluetooth.Core.Receive(EventMessage(BluetoothRaceLink.SelectionBEvent, "board_y"));
            Assert.IsEmpty(heard, "a selection that is not two texts goes nowhere");
            CollectionAssert.AreEqual(new string[] { null, null, null, null }, BluetoothRaceLink.PeerSelections());
            MultiplayerState.LocalPlayerIndex = 0;
        }

        // Both values must be texts: a text item with a number for its variant is dropped whole too.
        [TestCase(BluetoothRaceLink.SelectionAEvent, "rider_b", 5)]
        [TestCase(BluetoothRaceLink.SelectionBEvent, "board_y", 7)]
        public void ASelectionWhoseSecondValueIsNoTextIsDropped(string name, string item, int variant)
        {
            Bluetooth.Core.Receive(EventMessage(name, item, variant));
            Assert.IsEmpty(heard);
            CollectionAssert.AreEqual(new string[] { null, null, null, null }, BluetoothRaceLink.PeerSelections());
        }

        [Test]
        public void AReadyEventIsBroadcastWithoutValuesAndNotAnswered()
        {
            Bluetooth.Core.Receive(EventMessage(BluetoothRaceLink.ReadyEvent, 5, "ignored"));
            CollectionAssert.AreEqual(new[] { BluetoothRaceLink.ReadyEvent }, heard);
            Assert.IsEmpty(peer.Sent);
        }

        // An empty id is this device's own session ending at its quit, said as such.
        [TestCase("10", "Race link: peer 10 disconnected")]
        [TestCase("", "Race link: this device's session ended")]
        public void ADisconnectionDropsTheSeedAndTellsTheGame(string peerId, string said)
        {
            BluetoothRaceLink.RaceSeed = 99;
            LogProbe.LogStart();
            link.OnPeerDisconnected(peerId);
            int saidCount = FoundationFixture.Logged(3, said);
            int emptyIdCount = FoundationFixture.Logged(3, "peer  disconnected");
            LogProbe.LogStop();
            Assert.AreEqual(-1, BluetoothRaceLink.RaceSeed);
            CollectionAssert.AreEqual(new[] { BluetoothRaceLink.PeerLostEvent }, heard);
            Assert.AreEqual(1, saidCount);
            Assert.AreEqual(0, emptyIdCount);
        }

        [Test]
        public void NoSelectionsBeforeThePeerSendsThem()
        {
            CollectionAssert.AreEqual(new string[] { null, null, null, null }, BluetoothRaceLink.PeerSelections());
        }

        [Test]
        public void ANullNameIsIgnored()
        {
            link.Receive(null, new object[0]);
            Assert.IsEmpty(heard);
        }
    }
}
