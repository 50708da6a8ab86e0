using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;
using static Game.Tests.WireTestBytes;

namespace Game.Tests
{
    // The received-message handling the byte transports share, fed with
    // byte blocks as they arrive from a peer.
    [TestFixture]
    public class ByteTransportCoreTests : NetworkFixture
    {
        // Object 1001 = E9 03 00 00.
        const string Id1001 = "E9 03 00 00";

        static byte[] PlayerNumberMessage(int number)
        {
            var message = new BluetoothMessage();
            message.WriteByte(NetMessageType.PlayerNumber);
            message.WriteInt(number);
            return message.Data;
        }

        static byte[] CallMessage(int id, string callName, object[] values)
        {
            var message = new BluetoothMessage();
            message.WriteByte(NetMessageType.ObserverCall);
            message.WriteInt(id);
            message.WriteString(callName);
            ValueListCodec.WriteTaggedValues(message, values);
            return message.Data;
        }

        [Test]
        public void APlayerNumberMessageSetsTheLocalPlayerIndex()
        {
            core.Receive(Hex("05 02 00 00 00"));
            Assert.AreEqual(1, MultiplayerState.LocalPlayerIndex);
            Assert.AreEqual(2, core.PlayerNumber);
        }

        // A peer names this device's number once, before the race, and only
        // as 1 or 2 and not the number this device gave it.
        [TestCase(0, 0, false)]
        [TestCase(3, 0, false)]
        [TestCase(-1, 0, false)]
        [TestCase(int.MaxValue, 0, false)]
        [TestCase(2, 2, false)]
        [TestCase(2, 0, true)]
        public void APlayerNumberThePeerCannotGiveIsRefusedWithOneWarning(int number, int givenToPeer, bool raceStarted)
        {
            if (givenToPeer != 0)
                core.SendPlayerNumber(givenToPeer);
            MultiplayerState.RaceStarted = raceStarted;
            ClearLog();
            core.Receive(PlayerNumberMessage(number));
            core.Receive(PlayerNumberMessage(number));
            Assert.AreEqual(1, core.PlayerNumber);
            Assert.AreEqual(0, MultiplayerState.LocalPlayerIndex);
            Assert.AreEqual(1, LogProbe.LogEntryCount());
            Assert.AreEqual(Warning, LogProbe.LogEntryType(0));
            StringAssert.Contains("player number " + number, LogProbe.LogEntryMessage(0));
        }

        [Test]
        public void AStateReachesTheObserverOfItsId()
        {
            NetObserver owned = Observer(1001);
            core.Receive(ByteTransportCore.StateMessage(1001, 1f, new Vector3(4, 5, 6), Quaternion.identity, Vector3.zero).Data);
            Assert.AreEqual(new Vector3(4, 5, 6), owned.transform.position);
        }

        [Test]
        public void AStateForAnIdWithoutObserverIsLoggedAndDropped()
        {
            Observer(1001);
            ClearLog();
            core.Receive(ByteTransportCore.StateMessage(1002, 1f, new Vector3(4, 5, 6), Quaternion.identity, Vector3.zero).Data);
            Assert.AreEqual(1, LogProbe.LogEntryCount());
            StringAssert.Contains("1002", LogProbe.LogEntryMessage(0));
        }

        [Test]
        public void ACallReachesTheMarkedMethodsOfTheObject()
        {
            NetObserver observer = Observer(1001);
            observer.gameObject.AddComponent<CallTargetB>();
            core.Receive(CallMessage(1001, "Boost", new object[] { 5 }));
            CollectionAssert.AreEqual(new[] { "B Boost 5" }, CallTargetA.Calls);
        }

        [Test]
        public void ACallForAnUnknownIdLogsItAndTheKnownIds()
        {
            Observer(1001);
            ClearLog();
            core.Receive(CallMessage(1003, "Boost", new object[] { 5 }));
            Assert.AreEqual(2, LogProbe.LogEntryCount());
            StringAssert.Contains("1003", LogProbe.LogEntryMessage(0));
            StringAssert.Contains("1001", LogProbe.LogEntryMessage(1));
        }

        [Test]
        public void AnEventReachesTheReceiverByName()
        {
            var receiver = new RecordingEventReceiver();
            core.EventReceiver = receiver;
            RemoteEventName.Register("ready");
            RemoteEventName.Register("seed");
            core.Receive(Hex("08 01 | 01 00 00 00 | 02 2A 00 00 00"));
            CollectionAssert.AreEqual(new[] { "seed:42" }, receiver.Received);
        }

        [Test]
        public void AnEventWithAnUnregisteredCodeIsLoggedAndDropped()
        {
            var receiver = new RecordingEventReceiver();
            core.EventReceiver = receiver;
            RemoteEventName.Register("ready");
            core.Receive(Hex("08 07 00 00 00 00"));
            CollectionAssert.IsEmpty(receiver.Received);
            Assert.AreEqual(1, LogsOf(Warning));
            StringAssert.Contains("7", LogProbe.LogEntryMessage(0));
        }

        [Test]
        public void AnEventWithoutReceiverIsWarnedAndDropped()
        {
            RemoteEventName.Register("ready");
            core.Receive(Hex("08 00 00 00 00 00"));
            Assert.AreEqual(1, LogsOf(Warning));
        }

        [TestCase("01 E9 03 00", "State", Description = "id cut short")]
        [TestCase("01 " + Id1001 + " 00 00 80 3F 00 00", "State", Description = "body cut short")]
        [TestCase("03 " + Id1001 + " FF FF FF FF", "ObserverCall", Description = "negative text length")]
        [TestCase("03 " + Id1001 + " 10 00 00 00 42 6F", "ObserverCall", Description = "text beyond the end")]
        [TestCase("03 " + Id1001 + " 05 00 00 00 42 6F 6F 73 74 | FF FF FF 7F 02", "ObserverCall", Description = "list count beyond the end")]
        [TestCase("03 " + Id1001 + " 05 00 00 00 42 6F 6F 73 74 | 01 00 00 00 02 05", "ObserverCall", Description = "value cut short")]
        [TestCase("05 02 00 00", "PlayerNumber", Description = "three-byte int")]
        [TestCase("08 00 | 09 00 00 00 04", "Event", Description = "event list count beyond the end")]
        [TestCase("08", "Event", Description = "no event code")]
        [TestCase("03 " + Id1001 + " 05 00 00 00 42 6F 6F 73 74 | 02 00 00 00 09 02 05 00 00 00", "ObserverCall", Description = "unsupported value tag")]
        [TestCase("08 00 | 01 00 00 00 07", "Event", Description = "unsupported event value tag")]
        [TestCase("0E 00 00", "Ping", Description = "ping time cut short")]
        [TestCase("0F 00 00 80 3F", "Pong", Description = "second time missing")]
        public void AMessageShorterThanItsTypeNeedsIsDroppedWithOneWarning(string bytes, string typeName)
        {
            NetObserver observer = Observer(1001);
            observer.gameObject.AddComponent<CallTargetB>();
            core.EventReceiver = new RecordingEventReceiver();
            RemoteEventName.Register("ready");
            sent.Clear();
            ClearLog();

            core.Receive(Hex(bytes));
            Assert.AreEqual(1, LogProbe.LogEntryCount());
            Assert.AreEqual(Warning, LogProbe.LogEntryType(0));
            StringAssert.Contains(typeName, LogProbe.LogEntryMessage(0));
            Assert.AreEqual(Vector3.zero, observer.transform.position);
            CollectionAssert.IsEmpty(CallTargetA.Calls);
            CollectionAssert.IsEmpty(((RecordingEventReceiver)core.EventReceiver).Received);
            CollectionAssert.IsEmpty(sent);
            Assert.AreEqual(0, MultiplayerState.LocalPlayerIndex);
            Assert.AreEqual(0, core.Clock.SampleCount);

            core.Receive(PlayerNumberMessage(2));
            Assert.AreEqual(1, MultiplayerState.LocalPlayerIndex, "the next message is handled");
        }

        [TestCase("02 01 02 03")]
        [TestCase("0A")]
        [TestCase("10 00 00 00 00")]
        [TestCase("FF")]
        public void UnhandledTypeCodesAreIgnored(string bytes)
        {
            NetObserver observer = Observer(1001);
            ClearLog();
            sent.Clear();
            core.Receive(Hex(bytes));
            Assert.AreEqual(0, LogProbe.LogEntryCount());
            CollectionAssert.IsEmpty(sent);
            Assert.IsTrue(observer != null);
        }

        // A Destroy notice takes the mirror of the owner's object away, but
        // not one guarded against the other device's notices, nor an object
        // of this device's own under another id.
        [TestCase(1001, false, false)]
        [TestCase(1001, true, true)]
        [TestCase(1002, false, true)]
        public void ADestroyNoticeTakesTheMirrorOfItsIdAway(int noticeId, bool guarded, bool stays)
        {
            NetObserver mirror = Observer(1001, local: false);
            mirror.keepOnRemoteDestroy = guarded;
            var notice = new BluetoothMessage();
            notice.WriteByte(NetMessageType.Destroy);
            notice.WriteInt(noticeId);
            core.Receive(notice.Data);
            Frames.Run(1);
            Assert.AreEqual(stays, mirror != null);
            Assert.AreEqual(stays, core.Observers.Find(1001) != null);
        }

        [Test]
        public void APingIsAnsweredWithAPongEchoingItsTime()
        {
            core.Receive(Hex("0E 00 00 20 41"));
            Assert.AreEqual(1, sent.Count);
            Assert.AreEqual(ByteTransportCore.Reliable, sent[0].Value);
            var pong = new BluetoothMessage(sent[0].Key);
            Assert.AreEqual(NetMessageType.Pong, pong.ReadByte());
            Assert.AreEqual(10f, pong.ReadFloat());
            Assert.AreEqual(Time.time, pong.ReadFloat());
        }

        [Test]
        public void HeldGameMessagesGoOutBeforeTheNextMessageOnceProcessingResumes()
        {
            core.ProcessGameMessages = false;
            core.Receive(PlayerNumberMessage(2));
            core.Receive(Hex("0E 00 00 20 41"));
            Assert.AreEqual(0, MultiplayerState.LocalPlayerIndex, "the game message is held");
            Assert.AreEqual(1, SentOf(NetMessageType.Pong), "the ping is answered at once");
            Assert.AreEqual(1, core.HeldCount);

            core.ProcessGameMessages = true;
            Assert.AreEqual(0, MultiplayerState.LocalPlayerIndex, "released only by the next message");
            core.Receive(PlayerNumberMessage(1));
            Assert.AreEqual(0, core.HeldCount);
            Assert.AreEqual(1, core.PlayerNumber, "the held message first, then the new one");
        }

        [Test]
        public void SendingBuildsTheMessagesOfTheContract()
        {
            RemoteEventName.Register("ready");
            RemoteEventName.Register("seed");
            core.SendDestroy(1001);
            core.SendPlayerNumber(2);
            core.SendRemoteEvent("seed", 67, new object[] { 42 });
            core.SendRemoteEvent("seed", 1, new object[0]);
            Assert.AreEqual("06 " + Id1001, Show(sent[0].Key));
            Assert.AreEqual("05 02 00 00 00", Show(sent[1].Key));
            Assert.AreEqual("08 01 01 00 00 00 02 2A 00 00 00", Show(sent[2].Key));
            CollectionAssert.AreEqual(new[] { ByteTransportCore.Reliable, ByteTransportCore.Reliable,
                                              ByteTransportCore.Reliable, ByteTransportCore.Unreliable },
                                      sent.ConvertAll(message => message.Value));
        }
    }

    [TestFixture]
    public class PeerClockTests
    {
        [Test]
        public void APongGivesHalfTheRoundTripAndThePeersTime()
        {
            var clock = new PeerClock();
            clock.OnPong(1f, 20f, 1.5f);
            Assert.AreEqual(0.25f, clock.AverageLatency);
            Assert.AreEqual(20.25f, clock.NetworkTime);
            clock.OnPong(2f, 21f, 2.75f);
            Assert.AreEqual((0.25f + 0.375f) / 2f, clock.AverageLatency, 1e-6f);
            clock.Advance(0.5f);
            Assert.AreEqual(21.875f, clock.NetworkTime, 1e-5f);
        }

        [TestCase(19f, 1f, Description = "an older peer time")]
        [TestCase(20f, 1f, Description = "the same peer time")]
        [TestCase(float.NaN, 1f, Description = "a peer time that is not a number")]
        [TestCase(30f, float.NaN, Description = "an echoed time that is not a number")]
        public void APongThatIsNotNewerChangesNothing(float peerTime, float echoed)
        {
            var clock = new PeerClock();
            clock.OnPong(1f, 20f, 1.5f);
            clock.OnPong(echoed, peerTime, 9f);
            Assert.AreEqual(1, clock.SampleCount);
            Assert.AreEqual(0.25f, clock.AverageLatency);
            Assert.AreEqual(20.25f, clock.NetworkTime);
        }

        [Test]
        public void TheAverageCoversTheHundredNewestSamples()
        {
            var clock = new PeerClock();
            for (int i = 1; i <= 150; ++i)
                clock.OnPong(0f, i, i <= 50 ? 10f : 2f);
            Assert.AreEqual(PeerClock.SampleCapacity, clock.SampleCount);
            Assert.AreEqual(1f, clock.AverageLatency);
        }
    }

    [TestFixture]
    public class ObserverTableTests : NetworkFixture
    {
        [Test]
        public void ALiveHolderKeepsItsIdAndADestroyedOneGivesItUp()
        {
            NetObserver first = Observer(1001);
            ClearLog();
            NetObserver second = Observer(1001);
            Assert.AreSame(first, core.Observers.Find(1001));
            Assert.AreEqual(1, LogsOf(Warning));

            // The refused observer going leaves the holder's entry.
            Object.Destroy(second.gameObject);
            Frames.Run(1);
            Assert.AreSame(first, core.Observers.Find(1001));

            var table = new ObserverTable();
            table.Register(first);
            Object.Destroy(first.gameObject);
            Frames.Run(1);
            Assert.IsNull(table.Find(1001), "a destroyed holder is no holder");
            NetObserver third = Observer(1001);
            table.Register(third);
            Assert.AreSame(third, table.Find(1001));
        }
    }
}
