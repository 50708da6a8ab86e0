using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // The menu's two-device entry: its button starts the session, the
    // starter's call opens the lobby instead of the menu, and the lobby
    // closes when the peer is lost (the menu back) or the race is on.
    [TestFixture]
    public class TwoDeviceRaceMenuTests
    {
        GameObject menu;
        MenuButton button;
        TwoDeviceRaceMenu entry;
        int transportStarts;
        PeerStandIn peer;
        PopupStandIn popups;

        [SetUp]
        public void Begin()
        {
            FoundationFixture.Reset();
            transportStarts = 0;
            peer = new PeerStandIn();
            Bluetooth.Native = peer;
            MultiplayerSessionStarter.StartTransport = session => ++transportStarts;
            LobbyServices.Send = (name, value) => { };
            LobbyServices.DeliverMessages = deliver => { };
            MultiplayerState.LocalPlayerIndex = 1;
            menu = new GameObject("menu");
            var buttonObject = new GameObject("two players");
            buttonObject.transform.parent = menu.transform;
            button = buttonObject.AddComponent<MenuButton>();
            entry = buttonObject.AddComponent<TwoDeviceRaceMenu>();
            entry.menu = menu;
            entry.raceLevel = "Ridge";
            popups = new PopupStandIn(entry, menu);
            Frames.Run(1);
            LogProbe.LogStart();
        }

        [TearDown]
        public void End()
        {
            LogProbe.LogStop();
            Object.Destroy(menu);
            foreach (string name in new[] { TwoDeviceRaceMenu.StarterName, TwoDeviceRaceMenu.LobbyName })
            {
                GameObject made = GameObject.Find(name);
                if (made != null)
                    Object.Destroy(made);
            }
            Frames.Run(1);
            MultiplayerState.LocalPlayerIndex = 0;
            Bluetooth.Native = null;
            MultiplayerSessionStarter.StartTransport = session => MultiplayerStart.StartMultiplayer(MultiplayerMode.Bluetooth, session);
            LobbyServices.Send = (name, value) => { };
            LobbyServices.DeliverMessages = deliver => { };
            ScreenPopups.Reset();
            EventBus.Clear();
        }

        // The press and both of the peer's selections: the lobby is up.
        MultiplayerLobbyScreen PressAndMeetThePeer()
        {
            button.onFire(button);
            Frames.Run(1);
            EventBus.Broadcast(BluetoothRaceLink.SelectionAEvent, "rider");
            EventBus.Broadcast(BluetoothRaceLink.SelectionBEvent, "board");
            GameObject lobby = GameObject.Find(TwoDeviceRaceMenu.LobbyName);
            Assert.IsNotNull(lobby, "the lobby opens once both selections are in");
            return lobby.GetComponent<MultiplayerLobbyScreen>();
        }

        [Test]
        public void ThePressStartsTheSessionAndThePeersSelectionsOpenTheLobbyOverTheMenu()
        {
            button.onFire(button);
            Assert.AreEqual(1, transportStarts);
            Assert.IsTrue(MultiplayerSessionStarter.Exists);
            Assert.AreEqual(1, FoundationFixture.Logged(3, "TwoDeviceRaceMenu: looking for the other player"));
            Assert.IsFalse(TwoDeviceRaceMenu.LobbyOpen, "not before the peer's selections");

            Assert.IsFalse(PopupManager.BannerCovered(), "the menu's ad banner over the menu");
            MultiplayerLobbyScreen lobby = PressAndMeetThePeer();
            Assert.IsTrue(TwoDeviceRaceMenu.LobbyOpen);
            Assert.IsFalse(menu.activeSelf, "the lobby shows instead of the menu");
            Assert.IsTrue(PopupManager.BannerCovered(), "no ad banner over the lobby's buttons");
            Assert.AreEqual("Ridge", lobby.raceLevel);
            Assert.AreEqual(1, FoundationFixture.Logged(3, "TwoDeviceRaceMenu: lobby as player 2 frame"));
            Assert.AreEqual(1, Object.FindObjectsOfType<MultiplayerSessionStarter>().Length, "one starter for both presses");
        }

        [Test]
        public void ALostPeerClosesTheLobbyAndBringsTheMenuBack()
        {
            PressAndMeetThePeer();
            EventBus.Broadcast(BluetoothRaceLink.PeerLostEvent);
            Frames.Run(1);
            Assert.IsFalse(TwoDeviceRaceMenu.LobbyOpen);
            Assert.IsNull(GameObject.Find(TwoDeviceRaceMenu.LobbyName));
            Assert.IsFalse(PopupManager.BannerCovered(), "the ad banner back with the menu");
            Assert.IsTrue(menu.activeSelf);
            Assert.AreEqual(1, peer.Stops, "the transport stops");
            Assert.AreEqual(1, FoundationFixture.Logged(3, "lobby closed, back to the menu (" + MultiplayerLobbyScreen.BackText + ")"));
            AssertToldThePeerWasLost();
        }

        // The menu that comes back says why, once, in a notice of its own.
        void AssertToldThePeerWasLost()
        {
            Assert.IsNotNull(popups.open, "a notice is up");
            Assert.IsInstanceOf<PopupKind28>(popups.open);
            Assert.AreEqual(ScreenPopups.Localized(TwoDeviceRaceMenu.PeerLostKey), ((PopupKind28)popups.open).item);
            Assert.AreEqual(1, popups.shown.FindAll(request => request is PopupKind28 &&
                ScreenPopups.Localized(TwoDeviceRaceMenu.PeerLostKey).Equals(((PopupKind28)request).item)).Count);
            Assert.AreEqual(1, FoundationFixture.Logged(3, "TwoDeviceRaceMenu: told the player the other player was lost"));
        }

        // The first player's device took the peer, whose picker kept it
        // silent until the transport gave it up: no selections, no lobby.
        [Test]
        public void APeerLostBeforeTheLobbyEndsTheSessionSoThatThePressStartsAnother()
        {
            MultiplayerSessionStarter.StartTransport = session =>
            {
                ++transportStarts;
                Bluetooth.StartWithPeerPicker("session", false);
            };
            try
            {
                button.onFire(button);
                Frames.Run(1);
                Assert.IsTrue(Bluetooth.IsStarted);
                EventBus.Broadcast(BluetoothRaceLink.PeerLostEvent);
                Frames.Run(1);
                Assert.IsFalse(Bluetooth.IsStarted, "the session ends, so the next race is a race of one");
                Assert.AreEqual(1, peer.Stops, "the transport stops");
                Assert.IsTrue(menu.activeSelf);
                Assert.AreEqual(1, FoundationFixture.Logged(3, "lobby closed, back to the menu (" +
                                                               MultiplayerSessionStarter.PeerLostText + ")"));
                Assert.AreEqual(1, popups.closedByGame, "the looking notice goes");
                AssertToldThePeerWasLost();
                popups.Close(1);

                button.onFire(button);
                Assert.AreEqual(2, transportStarts, "a second press looks for the other player again");
                Assert.AreEqual(2, FoundationFixture.Logged(3, "TwoDeviceRaceMenu: looking for the other player"));
            }
            finally
            {
                Bluetooth.Stop();
            }
        }

        [Test]
        public void ASecondSessionWaitsForItsOwnPeersSelections()
        {
            PressAndMeetThePeer();
            EventBus.Broadcast(BluetoothRaceLink.PeerLostEvent);
            Frames.Run(1);
            button.onFire(button);
            Frames.Run(1);
            EventBus.Broadcast(BluetoothRaceLink.SelectionAEvent, "rider");
            Assert.IsFalse(TwoDeviceRaceMenu.LobbyOpen, "one selection of the new peer is not both");
            EventBus.Broadcast(BluetoothRaceLink.SelectionBEvent, "board");
            Assert.IsTrue(TwoDeviceRaceMenu.LobbyOpen);
        }

        [Test]
        public void TheRacesLastObjectSwitchClosesTheLobbyAfterTheMenuIsGone()
        {
            PressAndMeetThePeer();
            Object.Destroy(menu);
            Frames.Run(1);
            EventBus.Broadcast("SceneObjectSwitchC");
            Frames.Run(1);
            Assert.IsFalse(TwoDeviceRaceMenu.LobbyOpen);
            Assert.IsNull(GameObject.Find(TwoDeviceRaceMenu.LobbyName));
            Assert.AreEqual(1, FoundationFixture.Logged(3, "lobby closed, the race is on"));
            Assert.AreEqual(0, FoundationFixture.Logged(0, ""), "no error");
        }

        // Alone, the player is told the game looks for the other player; the
        // notice's close stops looking, so the entry starts afresh. A peer
        // found closes the notice without ending the session.
        [Test]
        public void TheLookingNoticeStaysUntilThePeerIsFoundAndItsCloseStopsLooking()
        {
            MultiplayerSessionStarter.StartTransport = session =>
            {
                ++transportStarts;
                Bluetooth.StartWithPeerPicker("session", false);
            };
            try
            {
                button.onFire(button);
                Frames.Run(2);
                Assert.AreEqual(1, popups.shown.Count, "the notice shows while looking");
                Assert.IsInstanceOf<PopupKind28>(popups.shown[0]);
                Assert.AreEqual(ScreenPopups.Localized(TwoDeviceRaceMenu.LookingKey), ((PopupKind28)popups.shown[0]).item);
                Assert.IsFalse(popups.shown[0].overTheScreen, "the menu that looks shows dimmed around it, as under every popup");
                Assert.IsNotNull(popups.open, "it stays open while nobody is found");

                popups.Close(2);
                Frames.Run(2);
                Assert.IsFalse(Bluetooth.IsStarted, "its close ends the session");
                Assert.AreEqual(1, peer.Stops);
                Assert.AreEqual(1, FoundationFixture.Logged(3, "TwoDeviceRaceMenu: the player stopped looking for the other player"));
                Assert.AreEqual(0, FoundationFixture.Logged(3, "told the player the other player was lost"),
                                "stopping is no loss to tell");

                button.onFire(button);
                Frames.Run(2);
                Assert.AreEqual(2, transportStarts, "the entry looks again");
                Assert.AreEqual(2, popups.shown.Count);
                EventBus.Broadcast(BluetoothRaceLink.SelectionAEvent, "rider");
                EventBus.Broadcast(BluetoothRaceLink.SelectionBEvent, "board");
                Frames.Run(2);
                Assert.IsTrue(TwoDeviceRaceMenu.LobbyOpen);
                Assert.AreEqual(1, popups.closedByGame, "the lobby's opening closes the notice");
                Assert.IsTrue(Bluetooth.IsStarted, "and the session goes on");
                Assert.AreEqual(1, FoundationFixture.Logged(3, "the player stopped looking"));
            }
            finally
            {
                Bluetooth.Stop();
            }
        }

        [Test]
        public void AnEntryWithoutItsButtonIsNamedOnce()
        {
            var bare = new GameObject("bare entry");
            try
            {
                bare.AddComponent<TwoDeviceRaceMenu>();
                Frames.Run(2);
                Assert.AreEqual(1, FoundationFixture.Logged(0, "TwoDeviceRaceMenu: bare entry has no button"));
            }
            finally
            {
                Object.Destroy(bare);
            }
        }
    }
}
