using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // The game's start routine of a Bluetooth race.
    [TestFixture]
    public class MultiplayerStartTests : BluetoothFixture
    {
        [Test]
        public void ABluetoothStartWiresTheRaceLinkRegistersTheEventsAndOpensThePicker()
        {
            RemoteEventName.Clear();
            LogProbe.LogStart();
            MultiplayerStart.StartMultiplayer(MultiplayerMode.Bluetooth);
            var errors = new System.Collections.Generic.List<string>();
            for (int i = 0; i < LogProbe.LogEntryCount(); ++i)
                if (LogProbe.LogEntryType(i) == 0)
                    errors.Add(LogProbe.LogEntryMessage(i));
            LogProbe.LogStop();
            CollectionAssert.IsEmpty(errors, "the start claims the mode it set without a conflict");
            Assert.AreEqual(MultiplayerMode.Bluetooth, MultiplayerState.Mode);
            Assert.IsInstanceOf<BluetoothRaceLink>(Bluetooth.EventReceiver);
            var link = (BluetoothRaceLink)Bluetooth.EventReceiver;
            Assert.AreSame(link, Bluetooth.OnPeerConnected.Target);
            Assert.AreSame(link, Bluetooth.OnPeerDisconnected.Target);
            Assert.AreEqual(12, MultiplayerStart.BluetoothEventNames.Length);
            for (int code = 0; code < 12; ++code)
                Assert.AreEqual(code, new RemoteEventName(MultiplayerStart.BluetoothEventNames[code]).Code);
            Assert.AreEqual(0, new RemoteEventName(BluetoothRaceLink.ReadyEvent).Code);
            Assert.AreEqual(4, new RemoteEventName(BluetoothRaceLink.RaceSeedEvent).Code);
            Assert.AreEqual(6, new RemoteEventName(BluetoothRaceLink.StartEvent).Code);
            CollectionAssert.AreEqual(new[] { MultiplayerStart.BluetoothSessionIdentifier }, peer.Starts);
        }

        [Test]
        public void OtherModesAreNotStartedHere()
        {
            LogProbe.LogStart();
            MultiplayerStart.StartMultiplayer(MultiplayerMode.Lan);
            Assert.AreEqual(1, LogProbe.LogEntryCount());
            LogProbe.LogStop();
            Assert.AreEqual(MultiplayerMode.None, MultiplayerState.Mode);
            Assert.IsEmpty(peer.Starts);
        }
    }
}
