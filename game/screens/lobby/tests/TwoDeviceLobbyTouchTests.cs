using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // The second player's game meets the peer as the first player's gives it
    // up: the looking notice closes, the lobby opens and closes in one frame.
    // Both the notice's close and the lobby's showing hold touch off for a
    // moment; the menu that comes back takes touches again.
    [TestFixture]
    public class TwoDeviceLobbyTouchTests : PopupTest
    {
        GameObject menu;
        TwoDeviceRaceMenu entry;

        [SetUp]
        public void Begin()
        {
            Bluetooth.Native = new PeerStandIn();
            MultiplayerSessionStarter.StartTransport = session => { };
            LobbyServices.Send = (name, value) => { };
            MultiplayerState.LocalPlayerIndex = 1;
            menu = objects.Make("menu");
            GameObject buttonObject = objects.Make("two players");
            buttonObject.transform.parent = menu.transform;
            buttonObject.AddComponent<MenuButton>();
            entry = buttonObject.AddComponent<TwoDeviceRaceMenu>();
            entry.menu = menu;
            Frames.Run(1);
        }

        [TearDown]
        public void End()
        {
            GameObject lobby = GameObject.Find(TwoDeviceRaceMenu.LobbyName);
            if (lobby != null)
                Object.Destroy(lobby);
            Frames.Run(1);
            Bluetooth.Native = null;
            MultiplayerState.LocalPlayerIndex = 0;
            MultiplayerSessionStarter.StartTransport = session => MultiplayerStart.StartMultiplayer(MultiplayerMode.Bluetooth, session);
            LobbyServices.Send = (name, value) => { };
            LobbyServices.DeliverMessages = deliver => { };
        }

        [TestCase(true, TestName = "APeerLostAsTheLobbyOpensLeavesTheMenuTakingTouches")]
        [TestCase(false, TestName = "ALobbyThatStaysTakesTouchesOnceShown")]
        public void TouchComesBackAfterTheNoticeAndTheLobby(bool peerLost)
        {
            manager.Show(Descriptor<RecordingPanel>(), 0f, 0f, 0f);
            Frames.Run(2);
            var notice = OpenPanel<RecordingPanel>();
            LobbyServices.DeliverMessages = deliver =>
            {
                if (deliver && peerLost)
                    EventBus.Broadcast(BluetoothRaceLink.PeerLostEvent);
            };

            Close(notice, MenuPanel.CancelResult);
            entry.SendCommand(MultiplayerSessionStarter.OpenLobbyCommand, new[] { MultiplayerSessionStarter.OpenLobbyText });
            // The notice's close, at the frame's end, takes the state it finds
            // as the one to go back to.
            if (peerLost)
                Assert.IsTrue(TouchQuery.TouchEnabled, "the closed lobby holds touch off no longer");
            Frames.Run(10);

            Assert.AreEqual(0, manager.OpenCount, "the notice is closed");
            Assert.AreEqual(!peerLost, TwoDeviceRaceMenu.LobbyOpen);
            Assert.AreEqual(peerLost, menu.activeSelf);
            Assert.IsTrue(TouchQuery.TouchEnabled, "touch is on again");
        }
    }
}
