using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // The duel's host button looks for the other player through the game's
    // two-device entry: it waits with the looking notice up and no leave
    // button, the other player met opens the lobby over the duel
    // (which races the ridge), and a session that ends before the race gives
    // the duel's menu back. This host has no overlay texture, so every cover
    // fade ends at once (DuelOverlayFadeTests has one).
    [TestFixture]
    public class DuelHostingTests : RaceTest
    {
        DuelRaceController duel;
        PeerStandIn peer;
        List<string> sessions;
        PopupStandIn popups;

        [SetUp]
        public void Begin()
        {
            peer = new PeerStandIn();
            Bluetooth.Native = peer;
            sessions = new List<string>();
            MultiplayerSessionStarter.StartTransport = session =>
            {
                sessions.Add(session);
                Bluetooth.StartWithPeerPicker(session, false);
            };
            LobbyServices.Send = (name, value) => { };
            LobbyServices.DeliverMessages = deliver => { };
            MultiplayerState.LocalPlayerIndex = 1;
            GameObject holder = RaceFixture.Make("duel");
            duel = holder.AddComponent<DuelRaceController>();
            duel.hostEntry = holder.AddComponent<TwoDeviceRaceMenu>();
            duel.hostEntry.begunByOwner = true;
            duel.hostEntry.raceLevel = "SecondTrack";
            duel.hostEntry.sessionIdentifier = MultiplayerStart.DuelSessionIdentifier;
            popups = new PopupStandIn(duel, this);
            Frames.Run(1);
        }

        [TearDown]
        public void End()
        {
            Bluetooth.Stop();
            foreach (string name in new[] { TwoDeviceRaceMenu.StarterName, TwoDeviceRaceMenu.LobbyName })
            {
                GameObject made = GameObject.Find(name);
                if (made != null)
                    Object.Destroy(made);
            }
            Frames.Run(1);
            EventBus.RemoveListenersOf(this);
            Bluetooth.Native = null;
            MultiplayerState.LocalPlayerIndex = 0;
            MultiplayerSessionStarter.StartTransport = session => MultiplayerStart.StartMultiplayer(MultiplayerMode.Bluetooth, session);
            ScreenPopups.Reset();
        }

        void Host()
        {
            duel.OnSecondChoice();
            Frames.Run(3);
        }

        void MeetTheOtherPlayer()
        {
            EventBus.Broadcast(BluetoothRaceLink.SelectionAEvent, "rider");
            EventBus.Broadcast(BluetoothRaceLink.SelectionBEvent, "board");
            Frames.Run(2);
        }

        [Test]
        public void HostingLooksForTheOtherPlayerOnTheDuelsOwnSessionAndSaysSo()
        {
            Host();
            CollectionAssert.AreEqual(new[] { MultiplayerStart.DuelSessionIdentifier }, sessions,
                                      "a duel host meets only another duel host");
            Assert.IsTrue(duel.hostingSession);
            Assert.IsTrue(Bluetooth.IsStarted);
            Assert.AreEqual(1, popups.shown.Count, "the looking notice shows");
            Assert.AreEqual(ScreenPopups.Localized(TwoDeviceRaceMenu.LookingKey), ((PopupKind28)popups.shown[0]).item);
            Assert.IsFalse(duel.ChoicesShown);
            Assert.IsFalse(duel.LeaveShown, "the notice's close is the way back, not a leave under it");
            Assert.AreEqual(1, FoundationFixture.Logged(3, "DuelRaceController: hosting; waiting for the other player"));
            Assert.AreEqual(0, FoundationFixture.Logged(0, ""), "no error");
        }

        [Test]
        public void TheOtherPlayerMetOpensTheLobbyOverTheDuelToRaceTheRidge()
        {
            Host();
            MeetTheOtherPlayer();
            Assert.IsTrue(TwoDeviceRaceMenu.LobbyOpen);
            var lobby = GameObject.Find(TwoDeviceRaceMenu.LobbyName).GetComponent<MultiplayerLobbyScreen>();
            Assert.AreEqual("SecondTrack", lobby.raceLevel);
            Assert.IsNull(popups.open, "the looking notice goes");
            Assert.IsFalse(duel.ChoicesShown);
            Assert.IsFalse(duel.LeaveShown);
            Assert.AreEqual(1, FoundationFixture.Logged(3, "DuelRaceController: the lobby shows over the duel"));
        }

        public enum Ending { NoticeClosed, PeerLostBeforeTheLobby, PeerLostInTheLobby }

        // However the session ends before the race, the duel's menu and its
        // leave button come back, and the host button hosts again.
        [TestCase(Ending.NoticeClosed)]
        [TestCase(Ending.PeerLostBeforeTheLobby)]
        [TestCase(Ending.PeerLostInTheLobby)]
        public void ASessionEndedBeforeTheRaceGivesTheDuelsMenuBack(Ending ending)
        {
            Host();
            if (ending == Ending.NoticeClosed)
                popups.Close(2);
            else
            {
                if (ending == Ending.PeerLostInTheLobby)
                    MeetTheOtherPlayer();
                EventBus.Broadcast(BluetoothRaceLink.PeerLostEvent);
            }
            Frames.Run(3);

            Assert.IsFalse(Bluetooth.IsStarted);
            Assert.IsFalse(TwoDeviceRaceMenu.LobbyOpen);
            Assert.IsFalse(duel.hostingSession);
            Assert.IsTrue(duel.ChoicesShown, "the race and host buttons are back");
            Assert.IsTrue(duel.LeaveShown);
            Assert.AreEqual(1, FoundationFixture.Logged(3, "DuelRaceController: hosting ended; the duel's menu is back"));

            if (popups.open != null)
                popups.Close(1);
            Host();
            Assert.AreEqual(2, sessions.Count, "hosting again looks again");
            Assert.IsTrue(duel.hostingSession);
        }
    }
    // The duel's buttons are immediate-mode ones, drawn over everything: while
    // a popup is open (the other player lost, say) they wait for its close.
    [TestFixture]
    public class DuelButtonsUnderPopupTests : PopupTest
    {
        [Test]
        public void TheDuelsButtonsWaitForAnOpenPopupToClose()
        {
            DuelRaceController duel = objects.Make("duel").AddComponent<DuelRaceController>();
            Frames.Run(1);
            Assert.IsTrue(duel.ChoicesShown);
            Assert.IsTrue(duel.LeaveShown);

            manager.Show(Descriptor<RecordingPanel>(), 0f, 0f, 0f);
            Frames.Run(2);
            var popup = OpenPanel<RecordingPanel>();
            Assert.IsFalse(duel.ChoicesShown, "no menu over the popup");
            Assert.IsFalse(duel.LeaveShown, "no leave button over the popup");

            Close(popup, MenuPanel.CancelResult);
            Frames.Run(10);
            Assert.AreEqual(0, manager.OpenCount);
            Assert.IsTrue(duel.ChoicesShown, "the menu is back once it closes");
            Assert.IsTrue(duel.LeaveShown);
        }
    }
}
