using NUnit.Framework;
using OrvexEngine.Tests;

namespace Game.Tests
{
    [TestFixture]
    public class MultiplayerStateTests
    {
        [SetUp]
        public void Begin()
        {
            MultiplayerState.Release();
            LogProbe.LogStart();
        }

        [TearDown]
        public void End()
        {
            LogProbe.LogStop();
            MultiplayerState.Release();
        }

        [Test]
        public void AStartClaimsTheModeOnlyWhileNoneIsActive()
        {
            Assert.AreEqual(MultiplayerMode.None, MultiplayerState.Mode);
            MultiplayerState.Claim(MultiplayerMode.Bluetooth);
            Assert.AreEqual(MultiplayerMode.Bluetooth, MultiplayerState.Mode);
            Assert.AreEqual(0, LogProbe.LogEntryCount());
            MultiplayerState.Claim(MultiplayerMode.Bluetooth);
            Assert.AreEqual(0, LogProbe.LogEntryCount(), "the active mode again is no conflict");

            MultiplayerState.Claim(MultiplayerMode.PeerToPeerWifi);
            Assert.AreEqual(MultiplayerMode.Bluetooth, MultiplayerState.Mode);
            Assert.AreEqual(1, LogProbe.LogEntryCount());
            Assert.AreEqual(0, LogProbe.LogEntryType(0), "an error");
            StringAssert.Contains("Bluetooth", LogProbe.LogEntryMessage(0));
        }

        [TestCase(MultiplayerMode.Lan)]
        [TestCase(MultiplayerMode.Bluetooth)]
        [TestCase(MultiplayerMode.PeerToPeerWifi)]
        public void AnyStopReleasesTheModeAndTheLocalPlayerIndex(MultiplayerMode claimed)
        {
            MultiplayerState.Claim(claimed);
            MultiplayerState.LocalPlayerIndex = 1;
            MultiplayerState.Release();
            Assert.AreEqual(MultiplayerMode.None, MultiplayerState.Mode);
            Assert.AreEqual(0, MultiplayerState.LocalPlayerIndex);
        }
    }
}
