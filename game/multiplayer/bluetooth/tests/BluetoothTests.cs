using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // The plug-in as the peer sees it: what was sent (bytes and mode), the
    // blocks waiting to be read, and the starts and stops.
    public sealed class PeerStandIn : IBluetoothNative
    {
        public readonly List<KeyValuePair<byte[], int>> Sent = new List<KeyValuePair<byte[], int>>();
        public readonly Queue<byte[]> Incoming = new Queue<byte[]>();
        public readonly List<string> Starts = new List<string>();
        public string[] ChooserTexts;
        public int Stops;

        public void StartWithPeerPicker(string sessionIdentifier) { Starts.Add(sessionIdentifier); }
        public void SetChooserTexts(string title, string nearby, string cancel, string gone, string ok)
        {
            ChooserTexts = new[] { title, nearby, cancel, gone, ok };
        }
        public void Stop() { ++Stops; }
        public void Send(byte[] bytes, int mode) { Sent.Add(new KeyValuePair<byte[], int>(bytes, mode)); }
        public byte[] NextMessage() { return Incoming.Count > 0 ? Incoming.Dequeue() : null; }

        public List<byte[]> SentOf(byte type)
        {
            var found = new List<byte[]>();
            foreach (var message in Sent)
                if (message.Key.Length > 0 && message.Key[0] == type)
                    found.Add(message.Key);
            return found;
        }
    }

    public class BluetoothFixture
    {
        protected PeerStandIn peer;
        // Tests that move the wall clock get the real one back at their end.
        System.Func<double> realClock;
        // The numbers a later fixture shows follow the language: a test that
        // switches it leaves the one it found.
        string languageBefore;

        [SetUp]
        public void BeginBluetooth()
        {
            realClock = Bluetooth.WallClock;
            languageBefore = LocalizationStringTable.Instance.CurrentLanguage;
            peer = new PeerStandIn();
            Bluetooth.Native = peer;
            Bluetooth.Stop();
            peer.Stops = 0;
            Bluetooth.OnPeerConnected = null;
            Bluetooth.OnPeerDisconnected = null;
            Bluetooth.OnPickerDismissed = null;
            Bluetooth.ProcessGameMessages = true;
        }

        [TearDown]
        public void EndBluetooth()
        {
            Bluetooth.WallClock = realClock;
            Bluetooth.Stop();
            Bluetooth.OnPeerConnected = null;
            Bluetooth.OnPeerDisconnected = null;
            Bluetooth.OnPickerDismissed = null;
            Bluetooth.Native = null;
            RestoreLanguage();
            Frames.Run(1);
        }

        // Without a table of its own the language found goes back on an empty
        // one; none found counts as the default (its digits are the same).
        void RestoreLanguage()
        {
            LocalizationStringTable strings = LocalizationStringTable.Instance;
            if (strings.CurrentLanguage == languageBefore)
                return;
            string code = languageBefore ?? LocalizationStringTable.DefaultLanguage;
            if (LocalizationStringTable.HasLanguage(code))
            {
                strings.LoadLanguage(code);
                return;
            }
            string tableName = "strings_" + code;
            GameUtility.SetPrefString(tableName, "{}");
            strings.LoadLanguage(code);
            PlayerPrefs.DeleteKey(tableName);
        }

        // A started session whose picker connected the peer.
        protected void Connect(string localId, string peerId)
        {
            Bluetooth.StartWithPeerPicker("session", false);
            Bluetooth.Instance.SendMessage("SetPeerID", localId);
            Bluetooth.Instance.SendMessage("BTPeerConnected", peerId);
        }

        protected static byte[] PlayerNumberMessage(int number)
        {
            var message = new BluetoothMessage();
            message.WriteByte(NetMessageType.PlayerNumber);
            message.WriteInt(number);
            return message.Data;
        }

        protected static byte[] PingMessage(float time)
        {
            var message = new BluetoothMessage();
            message.WriteByte(NetMessageType.Ping);
            message.WriteFloat(time);
            return message.Data;
        }
    }

    [TestFixture]
    public class BluetoothTests : BluetoothFixture
    {
        [TestCase("20", "10", 1, 0)]
        [TestCase("10", "20", 2, 1)]
        public void TheGreaterPeerIdIsPlayerOne(string localId, string peerId, int playerNumber, int localIndex)
        {
            Connect(localId, peerId);
            Assert.AreEqual(playerNumber, Bluetooth.PlayerNumber);
            Assert.AreEqual(playerNumber, Bluetooth.ConnectionPlayerNumber);
            Assert.AreEqual(localIndex, MultiplayerState.LocalPlayerIndex);
            Assert.AreEqual(1, Bluetooth.ConnectedPeerCount);
            Assert.AreEqual(MultiplayerMode.Bluetooth, MultiplayerState.Mode);
            CollectionAssert.AreEqual(new[] { "session" }, peer.Starts);
        }

        // The chooser is native; its words are the game's, in the game's language.
        [Test]
        public void ThePickerHandsTheChooserItsWordsInTheGamesLanguage()
        {
            try
            {
                // The fixture's end puts the language back.
                GameUtility.SetPrefString("strings_de", "{\"" + Bluetooth.ChooserTitleKey + "\": \"Wähle\", \""
                    + Bluetooth.ChooserNearbyKey + "\": \"{0} ist da.\", \"" + Bluetooth.ChooserCancelKey + "\": \"Nein\", \""
                    + Bluetooth.ChooserGoneKey + "\": \"{0} ist weg.\", \"" + Bluetooth.ChooserOkKey + "\": \"Gut\"}");
                LocalizationStringTable.Instance.LoadLanguage("de");
                Bluetooth.StartWithPeerPicker("session", false);
                CollectionAssert.AreEqual(new[] { "Wähle", "{0} ist da.", "Nein", "{0} ist weg.", "Gut" }, peer.ChooserTexts);
            }
            finally
            {
                PlayerPrefs.DeleteKey("strings_de");
            }
        }

        // The connection fixed both numbers: the peer's PlayerNumber message
        // cannot give this device the peer's own (player 1 would become
        // player 2 and take the other's race seed). Refused with one warning.
        [TestCase("20", "10", 2, 1)]
        [TestCase("10", "20", 1, 2)]
        public void APeerCannotGiveThisDeviceThePeersOwnNumber(string localId, string peerId, int peers, int own)
        {
            Connect(localId, peerId);
            LogProbe.LogStart();
            Bluetooth.Core.Receive(PlayerNumberMessage(peers));
            Bluetooth.Core.Receive(PlayerNumberMessage(peers));
            int warned = FoundationFixture.Logged(2, "player number " + peers + " is the peer's own");
            LogProbe.LogStop();
            Assert.AreEqual(own, Bluetooth.PlayerNumber);
            Assert.AreEqual(own - 1, MultiplayerState.LocalPlayerIndex);
            Assert.AreEqual(1, warned);
            Bluetooth.Core.Receive(PlayerNumberMessage(own));
            Assert.AreEqual(own, Bluetooth.PlayerNumber, "its own number stands");
        }

        [Test]
        public void PeerIdsThatAreNotNumbersLeaveThePlayerNumbersAlone()
        {
            LogProbe.LogStart();
            Connect("20", "peer");
            LogProbe.LogStop();
            Assert.AreEqual(1, Bluetooth.PlayerNumber);
            Assert.AreEqual(0, Bluetooth.ConnectedPeerCount);
        }

        [Test]
        public void StopResetsTheSessionState()
        {
            Connect("10", "20");
            Bluetooth.Core.Receive(PlayerNumberMessage(2));
            int counterBefore = Bluetooth.NextObjectId();
            Assert.AreEqual(2001, counterBefore);
            PeerNameLists.AddToA("picker", "peer 20");
            PendingInviteSlot.Set("peer 20", 5);
            Bluetooth.Stop();
            Assert.AreEqual(0, PeerNameLists.A.Length + PeerNameLists.B.Length);
            Assert.IsFalse(PendingInviteSlot.IsSet);
            Assert.IsNull(PendingInviteSlot.Value);
            Assert.AreEqual(0, Bluetooth.ConnectionPlayerNumber);
            Assert.AreEqual(1, Bluetooth.PlayerNumber);
            Assert.AreEqual(0, Bluetooth.ConnectedPeerCount);
            Assert.AreEqual(MultiplayerMode.None, MultiplayerState.Mode);
            Assert.AreEqual(0, MultiplayerState.LocalPlayerIndex);
            Assert.AreEqual(1, peer.Stops);
            Assert.AreEqual(1001, Bluetooth.NextObjectId());
            Frames.Run(1);
            Assert.IsNull(GameObject.Find(Bluetooth.HelperObjectName));
        }

        [Test]
        public void StopWithoutASessionStillStopsThePlugIn()
        {
            Bluetooth.Stop();
            Assert.AreEqual(1, peer.Stops);
            Assert.AreEqual(0, Bluetooth.ConnectionPlayerNumber);
            Assert.AreEqual(1, Bluetooth.PlayerNumber);
        }

        [TestCase(0, 1)]
        [TestCase(1, 1)]
        [TestCase(2, 0)]
        [TestCase(-1, 0)]
        public void OnlyModesZeroAndOneSend(int mode, int sends)
        {
            Bluetooth.SendBytes(new byte[] { 14, 0, 0, 0, 0 }, mode);
            Assert.AreEqual(sends, peer.Sent.Count);
            if (sends > 0)
                Assert.AreEqual(mode, peer.Sent[0].Value);
        }

        [Test]
        public void AStartedSessionPingsReliablyEverySecond()
        {
            Bluetooth.StartWithPeerPicker("session", false);
            Frames.Run(1);
            Assert.AreEqual(1, peer.SentOf(NetMessageType.Ping).Count);
            Frames.Run(55);
            Assert.AreEqual(2, peer.SentOf(NetMessageType.Ping).Count);
            foreach (var message in peer.Sent)
                Assert.AreEqual(ByteTransportCore.Reliable, message.Value);
        }

        // A chooser held the connection back: the peer's blocks and the report
        // of the connection come in one frame, the report after the frame's
        // updates. The blocks wait for it, and so for this device's number.
        [Test]
        public void ThePeersBlocksWaitForTheReportOfTheConnection()
        {
            Bluetooth.StartWithPeerPicker("session", false);
            Bluetooth.Instance.SendMessage("SetPeerID", "10");
            peer.Incoming.Enqueue(PingMessage(3f));
            Frames.Run(1);
            Assert.AreEqual(1, peer.Incoming.Count, "not read before the connection is reported");
            Assert.IsEmpty(peer.SentOf(NetMessageType.Pong));

            Bluetooth.Instance.SendMessage("BTPeerConnected", "20");
            Frames.Run(1);
            Assert.AreEqual(0, peer.Incoming.Count);
            Assert.AreEqual(1, peer.SentOf(NetMessageType.Pong).Count);
            Assert.AreEqual(1, MultiplayerState.LocalPlayerIndex, "the number was fixed before the block was read");
        }

        [Test]
        public void GameMessagesWaitWhileTheGameIsNotReadyAndGoFirstAfterwards()
        {
            Connect("20", "10");
            Bluetooth.ProcessGameMessages = false;
            peer.Incoming.Enqueue(PlayerNumberMessage(2));
            peer.Incoming.Enqueue(PingMessage(3f));
            Frames.Run(1);
            Assert.AreEqual(1, Bluetooth.PlayerNumber, "the game message is held");
            Assert.AreEqual(1, peer.SentOf(NetMessageType.Pong).Count, "the ping is answered at once");

            Bluetooth.ProcessGameMessages = true;
            Frames.Run(2);
            Assert.AreEqual(1, Bluetooth.PlayerNumber, "held until the next message arrives");

            peer.Incoming.Enqueue(PlayerNumberMessage(1));
            Frames.Run(1);
            Assert.AreEqual(1, Bluetooth.PlayerNumber, "the held message went first, the new one last");
            Assert.AreEqual(0, Bluetooth.Core.HeldCount);
        }

        [Test]
        public void APeerThatSendsNothingForFiveSecondsIsTakenAsGoneOnce()
        {
            double now = 100.0;
            Bluetooth.WallClock = () => now;
            // Frames of a tenth of a second each.
            System.Action<double> listen = seconds =>
            {
                for (int i = 0; i < (int)System.Math.Round(seconds * 10); ++i)
                {
                    now += 0.1;
                    Frames.Run(1);
                }
            };
            var lost = new List<string>();
            Bluetooth.OnPeerDisconnected = id => lost.Add(id);
            Connect("20", "10");
            Frames.Run(1);
            listen(4.5);
            peer.Incoming.Enqueue(PingMessage(1f));
            Frames.Run(1);
            listen(4.5);
            Assert.IsEmpty(lost, "heard from 4.5 seconds ago");
            Assert.AreEqual(1, Bluetooth.ConnectedPeerCount);

            listen(0.6);
            CollectionAssert.AreEqual(new[] { "10" }, lost);
            Assert.AreEqual(1, peer.Stops, "the session with it ends");
            Assert.AreEqual(0, Bluetooth.ConnectedPeerCount);
            listen(10.0);
            Assert.AreEqual(1, lost.Count, "once");
        }

        // Both players load the race level at once: a frame of several
        // seconds on this side is not the peer's silence, and the silence
        // after it still counts.
        [Test]
        public void ALongFrameOfThisSidesOwnIsNotThePeersSilence()
        {
            double now = 100.0;
            Bluetooth.WallClock = () => now;
            var lost = new List<string>();
            Bluetooth.OnPeerDisconnected = id => lost.Add(id);
            Connect("20", "10");
            peer.Incoming.Enqueue(PingMessage(1f));
            Frames.Run(1);
            now += 12.0;
            Frames.Run(1);
            Assert.IsEmpty(lost, "a level load of 12 seconds on this side");
            for (int i = 0; i < 44; ++i)
            {
                now += 0.1;
                Frames.Run(1);
            }
            Assert.IsEmpty(lost, "listened for 4.9 seconds");
            now += 0.2;
            Frames.Run(1);
            CollectionAssert.AreEqual(new[] { "10" }, lost);
        }

        // The peer's player still has its chooser open: its side greeted
        // but its game has not heard of the connection and sends nothing.
        [Test]
        public void APeerIsNotGivenUpBeforeItsFirstWord()
        {
            double now = 100.0;
            Bluetooth.WallClock = () => now;
            var lost = new List<string>();
            Bluetooth.OnPeerDisconnected = id => lost.Add(id);
            Connect("20", "10");
            for (int i = 0; i < 300; ++i)
            {
                now += 0.1;
                Frames.Run(1);
            }
            Assert.IsEmpty(lost, "30 seconds before the peer's first word");
            Assert.AreEqual(0, peer.Stops);

            peer.Incoming.Enqueue(PingMessage(1f));
            Frames.Run(1);
            for (int i = 0; i < 51; ++i)
            {
                now += 0.1;
                Frames.Run(1);
            }
            CollectionAssert.AreEqual(new[] { "10" }, lost, "silent for 5 seconds after its first word");
        }

        // This side's game paused (its window away, its app in the
        // background) and sent nothing meanwhile: back within the peer's
        // limit it pings at once; back later it takes the session as lost by
        // its own silence, as the peer does.
        [TestCase(2.0, false)]
        [TestCase(4.7, false)]
        [TestCase(4.8, true)]
        [TestCase(10.0, true)]
        public void BackFromAwayThisSideKeepsOrLosesTheSession(double away, bool lost)
        {
            double now = 100.0;
            Bluetooth.WallClock = () => now;
            var gone = new List<string>();
            Bluetooth.OnPeerDisconnected = id => gone.Add(id);
            Connect("20", "10");
            peer.Incoming.Enqueue(PingMessage(1f));
            Frames.Run(1);
            int pings = peer.SentOf(NetMessageType.Ping).Count;
            Bluetooth.Instance.SendMessage("OnApplicationPause", true);
            now += away;
            Bluetooth.Instance.SendMessage("OnApplicationPause", false);
            Assert.AreEqual(lost, Bluetooth.LostByOwnSilence);
            if (lost)
            {
                CollectionAssert.AreEqual(new[] { "10" }, gone);
                Assert.AreEqual(1, peer.Stops, "the session ends");
                Assert.AreEqual(0, Bluetooth.ConnectedPeerCount);
            }
            else
            {
                Assert.IsEmpty(gone);
                Assert.AreEqual(0, peer.Stops);
                Assert.AreEqual(pings + 1, peer.SentOf(NetMessageType.Ping).Count, "pinged on the way back");
            }
        }

        // The peer's end reaches this side: after this side's own long
        // silence (a stall, no pause said) it was given up; otherwise the
        // peer went. The next connection starts afresh.
        [TestCase(0.5, false)]
        [TestCase(6.0, true)]
        public void APeersEndAfterThisSidesSilenceIsTakenAsItsOwn(double silent, bool own)
        {
            double now = 100.0;
            Bluetooth.WallClock = () => now;
            var gone = new List<string>();
            Bluetooth.OnPeerDisconnected = id => gone.Add(id);
            Connect("20", "10");
            now += silent;
            Bluetooth.Instance.SendMessage("BTPeerDisconnected", "10");
            CollectionAssert.AreEqual(new[] { "10" }, gone);
            Assert.AreEqual(own, Bluetooth.LostByOwnSilence);

            Connect("20", "10");
            Assert.IsFalse(Bluetooth.LostByOwnSilence);
        }

        [Test]
        public void WithoutAPeerSilenceEndsNothing()
        {
            double now = 0.0;
            Bluetooth.WallClock = () => now;
            Bluetooth.StartWithPeerPicker("session", false);
            Frames.Run(1);
            now += 60.0;
            Frames.Run(1);
            Assert.AreEqual(0, peer.Stops, "the picker still waits for a peer");
        }

        [Test]
        public void TheConnectedListenerHearsOfThePeerAfterAShortWait()
        {
            var heard = new List<string>();
            Bluetooth.OnPeerConnected = id => heard.Add(id);
            Connect("20", "10");
            Frames.Run(3);
            Assert.IsEmpty(heard);
            Frames.Run(10);
            CollectionAssert.AreEqual(new[] { "10" }, heard);
        }

        [Test]
        public void AListenerRemovedDuringTheWaitIsNotCalled()
        {
            var heard = new List<string>();
            Bluetooth.OnPeerConnected = id => heard.Add(id);
            Connect("20", "10");
            Bluetooth.OnPeerConnected = null;
            Frames.Run(15);
            Assert.IsEmpty(heard);
        }

        [Test]
        public void ADisconnectionIsReportedAndCounted()
        {
            var lost = new List<string>();
            Bluetooth.OnPeerDisconnected = id => lost.Add(id);
            Connect("20", "10");
            Bluetooth.Instance.SendMessage("BTPeerDisconnected", "10");
            CollectionAssert.AreEqual(new[] { "10" }, lost);
            Assert.AreEqual(0, Bluetooth.ConnectedPeerCount);
        }

        // The lobby and the session starter end the session inside the report.
        [Test]
        public void ASessionStoppedInsideItsDisconnectionReportLeavesTheNextPeerCounted()
        {
            Bluetooth.OnPeerDisconnected = id => Bluetooth.Stop();
            Connect("20", "10");
            Bluetooth.Instance.SendMessage("BTPeerDisconnected", "10");
            Assert.AreEqual(0, Bluetooth.ConnectedPeerCount);
            Connect("20", "11");
            Assert.AreEqual(1, Bluetooth.ConnectedPeerCount, "the next session's peer counts, so its silence is watched");
        }

        [Test]
        public void DismissingThePickerStopsTheSession()
        {
            int dismissed = 0;
            Bluetooth.OnPickerDismissed = () => ++dismissed;
            Bluetooth.StartWithPeerPicker("session", false);
            Bluetooth.Instance.SendMessage("PlayerDismissedPeerPicker", "");
            Assert.AreEqual(1, dismissed);
            Assert.AreEqual(1, peer.Stops);
            Assert.AreEqual(MultiplayerMode.None, MultiplayerState.Mode);
            Assert.IsFalse(Bluetooth.IsStarted);
        }

        [Test]
        public void AStartWhileAnotherModeIsActiveKeepsThatMode()
        {
            MultiplayerState.Claim(MultiplayerMode.Lan);
            LogProbe.LogStart();
            Bluetooth.StartWithPeerPicker("session", false);
            int entries = LogProbe.LogEntryCount();
            bool error = false;
            for (int i = 0; i < entries; ++i)
                error |= LogProbe.LogEntryType(i) == 0;
            LogProbe.LogStop();
            Assert.IsTrue(error);
            Assert.AreEqual(MultiplayerMode.Lan, MultiplayerState.Mode);
            Assert.IsTrue(Bluetooth.IsStarted);
            MultiplayerState.Release();
        }

        [Test]
        public void ObserversFindTheTransportOnceStarted()
        {
            Bluetooth.StartWithPeerPicker("session", false);
            Assert.AreSame(Bluetooth.Core, NetTransports.For(MultiplayerMode.Bluetooth));
        }
    }
}
