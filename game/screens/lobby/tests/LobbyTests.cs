using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    [TestFixture]
    public class LobbyTests
    {
        GameObject host;
        readonly List<KeyValuePair<string, object>> sent = new List<KeyValuePair<string, object>>();
        readonly List<bool> delivery = new List<bool>();
        int switches;

        [SetUp]
        public void Begin()
        {
            FoundationFixture.Reset();
            sent.Clear();
            delivery.Clear();
            switches = 0;
            LobbyServices.Send = (name, value) => sent.Add(new KeyValuePair<string, object>(name, value));
            LobbyServices.DeliverMessages = deliver => delivery.Add(deliver);
            LobbyServices.TimeWindow = () => 0.1f;
            MultiplayerLobbyScreen.SetupName = string.Empty;
            MultiplayerState.LocalPlayerIndex = 0;
            EventBus.AddListener("SceneObjectSwitchC", this, p => ++switches);
        }

        [TearDown]
        public void End()
        {
            LogProbe.LogStop();
            if (host != null)
                Object.Destroy(host);
            Frames.Run(1);
            MultiplayerState.LocalPlayerIndex = 0;
            LobbyServices.Send = (name, value) => { };
            LobbyServices.DeliverMessages = deliver => { };
            RaceSession.Settings = new RaceSettings();
            RaceSession.TransitionFlag = false;
            EventBus.Clear();
        }

        MultiplayerLobbyScreen Lobby()
        {
            host = new GameObject("lobby");
            return host.AddComponent<MultiplayerLobbyScreen>();
        }

        [TestCase(10.0f, 10)]
        [TestCase(9.2f, 10)]
        [TestCase(0.5f, 1)]
        [TestCase(0.0f, 0)]
        public void TheLabelShowsTheWholeSecondsLeft(float seconds, int shown)
        {
            Assert.AreEqual(shown, MultiplayerLobbyScreen.CountdownLabel(seconds));
        }

        [Test]
        public void TheHostDrivesTheCountdownWithElevenMessagesAndThenStartsTheRace()
        {
            SaveManager.Data.selectedItemIds = new[] { "rider1", "board2" };
            RaceSession.Settings = new RaceSettings();
            RaceSession.TransitionFlag = true;
            MultiplayerLobbyScreen lobby = Lobby();
            lobby.Choose("endurance");
            sent.Clear();
            lobby.Show();
            Assert.IsTrue(lobby.countdownRunning);
            CollectionAssert.AreEqual(new[] { true }, delivery);
            Assert.IsTrue(Frames.RunUntil(() => !lobby.countdownRunning, 600));
            List<KeyValuePair<string, object>> countdowns = sent.FindAll(m => m.Key == MultiplayerLobbyScreen.LobbyCountdownEvent);
            Assert.AreEqual(11, countdowns.Count);
            Assert.AreEqual(10f - Frames.Step, (float)countdowns[0].Value, 1e-4f);
            Assert.AreEqual(1, switches);
            CollectionAssert.AreEqual(new[] { true, false }, delivery);
            Assert.AreEqual("endurance", RaceSession.Settings.trackSet, "the chosen setup goes into the race");
            Assert.AreEqual("board2", RaceSession.Settings.loadout.secondDefinitionId);
            Assert.IsFalse(RaceSession.TransitionFlag);
        }

        [TestCase(0.02f, 1f / 30f, 0.1)]
        [TestCase(0.02f, 1f / 60f, 0.1)]
        [TestCase(1f / 60f, 1f / 30f, 1.0 / 30.0)]
        [TestCase(0.02f, 0.02f, 0.02)]
        [TestCase(0f, 0.02f, 0.02)]
        public void TheClockCycleIsTheFirstStepCountThatIsAlsoAWholeNumberOfFrames(float fixedStep, float frame, double cycle)
        {
            Assert.AreEqual(cycle, ClockCycle.Seconds(fixedStep, frame), 1e-6);
        }

        // Whatever frame the countdown ends on, the race loads on the first
        // frame of a cycle of the fixed step and the frame time.
        [TestCase(0.30f)]
        [TestCase(0.32f)]
        [TestCase(0.34f)]
        public void TheRaceLoadsOnTheFirstFrameOfAClockCycle(float seconds)
        {
            float fixedStep = Time.fixedDeltaTime;
            System.Func<string, Coroutine> load = LobbyServices.LoadRaceLevel;
            float loadedAt = -1f;
            string loaded = null;
            Time.fixedDeltaTime = 0.03f;
            LobbyServices.LoadRaceLevel = level =>
            {
                loadedAt = Time.time;
                loaded = level;
                return null;
            };
            try
            {
                MultiplayerLobbyScreen lobby = Lobby();
                lobby.raceLevel = "Ridge";
                lobby.countdownSeconds = seconds;
                lobby.StartCoroutine(lobby.CountdownRoutine());
                Assert.IsTrue(Frames.RunUntil(() => !lobby.countdownRunning, 300));
                Assert.AreEqual("Ridge", loaded, "the lobby's own race level");
                double cycle = ClockCycle.Seconds(0.03f, Frames.Step);
                Assert.AreEqual(0.06, cycle, 1e-6);
                Assert.AreNotEqual(ClockCycle.Index(loadedAt - Frames.Step, cycle), ClockCycle.Index(loadedAt, cycle),
                                   "loaded at " + loadedAt);
            }
            finally
            {
                Time.fixedDeltaTime = fixedStep;
                LobbyServices.LoadRaceLevel = load;
            }
        }

        [Test]
        public void ACountdownFromThreePointTwoSendsOnlyWhenTheWholeSecondsChange()
        {
            MultiplayerLobbyScreen lobby = Lobby();
            sent.Clear();
            lobby.countdownSeconds = 3.2f;
            lobby.StartCoroutine(lobby.CountdownRoutine());
            Assert.IsTrue(Frames.RunUntil(() => !lobby.countdownRunning, 300));
            List<KeyValuePair<string, object>> countdowns = sent.FindAll(m => m.Key == MultiplayerLobbyScreen.LobbyCountdownEvent);
            var crossed = countdowns.ConvertAll(m => Mathf.CeilToInt((float)m.Value - Frames.Step));
            CollectionAssert.AreEqual(new[] { 3, 2, 1, 0 }, crossed);
        }

        [Test]
        public void TheGuestWaitsForTheHostAndFollowsItsCountdown()
        {
            MultiplayerState.LocalPlayerIndex = 1;
            MultiplayerLobbyScreen lobby = Lobby();
            lobby.Show();
            Frames.Run(20);
            Assert.IsFalse(lobby.countdownRunning);
            Assert.AreEqual(10, MultiplayerLobbyScreen.CountdownLabel(lobby.countdownSeconds));
            EventBus.Broadcast(MultiplayerLobbyScreen.LobbyCountdownEvent, 2f);
            Assert.IsTrue(lobby.countdownRunning);
            Assert.AreEqual(1.9f - Frames.Step, lobby.countdownSeconds, 1e-4f, "less the time window, and the first step ran");
            EventBus.Broadcast(MultiplayerLobbyScreen.LobbyCountdownEvent, 1f);
            Assert.IsTrue(Frames.RunUntil(() => !lobby.countdownRunning, 200));
            Assert.AreEqual(1, switches, "one countdown, not two");
            Assert.AreEqual(0, sent.Count, "the guest sends nothing");
        }

        [Test]
        public void LobbyMessagesOfTheWrongShapeAreDropped()
        {
            MultiplayerState.LocalPlayerIndex = 1;
            MultiplayerLobbyScreen lobby = Lobby();
            lobby.Show();
            LogProbe.LogStart();
            EventBus.Broadcast(MultiplayerLobbyScreen.LobbyCountdownEvent, "soon");
            EventBus.Broadcast(MultiplayerLobbyScreen.LobbyCountdownEvent);
            EventBus.Broadcast(MultiplayerLobbyScreen.LobbyChoiceEvent, 3);
            EventBus.Broadcast(MultiplayerLobbyScreen.LobbyChoiceEvent, "sprint", "extra");
            Assert.IsFalse(lobby.countdownRunning);
            Assert.AreEqual(string.Empty, MultiplayerLobbyScreen.SetupName);
            Assert.AreEqual(4, FoundationFixture.Logged(2, "wrong shape"));
            EventBus.Broadcast(MultiplayerLobbyScreen.LobbyChoiceEvent, "sprint");
            Assert.AreEqual("sprint", MultiplayerLobbyScreen.SetupName);
        }

        [Test]
        public void TheHostTakesNeitherCountdownNorChoiceFromThePeer()
        {
            LogProbe.LogStart();
            MultiplayerLobbyScreen lobby = Lobby();
            lobby.Show();
            float seconds = lobby.countdownSeconds;
            EventBus.Broadcast(MultiplayerLobbyScreen.LobbyCountdownEvent, 0.5f);
            EventBus.Broadcast(MultiplayerLobbyScreen.LobbyChoiceEvent, "endurance");
            Assert.AreEqual(seconds, lobby.countdownSeconds, "the host's countdown stands");
            Assert.AreEqual(string.Empty, MultiplayerLobbyScreen.SetupName, "the host's choice stands");
            Assert.AreEqual(2, FoundationFixture.Logged(2, "message the other player sent"));
        }

        // The transport's stop on a lost peer makes either side player one and
        // forgets the message names: the countdown of neither may send on or
        // load the race alone while the menu comes back.
        [TestCase(0)]
        [TestCase(1)]
        public void ALostPeerEndsTheLobbysCountdownWithoutSendingOrRacing(int localIndex)
        {
            var peer = new PeerStandIn();
            Bluetooth.Native = peer;
            try
            {
                MultiplayerState.LocalPlayerIndex = localIndex;
                MultiplayerLobbyScreen lobby = Lobby();
                lobby.Show();
                if (localIndex == 1)
                    EventBus.Broadcast(MultiplayerLobbyScreen.LobbyCountdownEvent, 5f);
                Frames.Run(3);
                Assert.IsTrue(lobby.countdownRunning);
                sent.Clear();
                LogProbe.LogStart();
                EventBus.Broadcast(BluetoothRaceLink.PeerLostEvent);
                Assert.AreEqual(1, peer.Stops, "the transport stops");
                Frames.Run(400);
                Assert.AreEqual(0, sent.Count, "nothing goes to a peer that is gone");
                Assert.IsFalse(lobby.countdownRunning);
                Assert.AreEqual(0, switches, "no race alone");
                Assert.AreEqual(0, FoundationFixture.Logged(0, string.Empty) + FoundationFixture.Logged(4, string.Empty), "no error");
                Assert.AreEqual(1, FoundationFixture.Logged(3, "Lobby: the countdown ends with the peer"));
            }
            finally
            {
                Bluetooth.Native = null;
            }
        }

        [Test]
        public void AHostChoiceIsStoredAndSent()
        {
            MultiplayerLobbyScreen lobby = Lobby();
            lobby.Choose("endurance");
            Assert.AreEqual("endurance", MultiplayerLobbyScreen.SetupName);
            Assert.AreEqual(MultiplayerLobbyScreen.LobbyChoiceEvent, sent[0].Key);
            Assert.AreEqual("endurance", sent[0].Value);
        }
    }

    [TestFixture]
    public class SessionStarterTests
    {
        GameObject host;
        MultiplayerSessionStarter starter;
        int transportStarts;
        List<string> calls;

        [SetUp]
        public void Begin()
        {
            FoundationFixture.Reset();
            transportStarts = 0;
            calls = new List<string>();
            MultiplayerSessionStarter.StartTransport = session => ++transportStarts;
            LobbyServices.DeliverMessages = deliver => calls.Add("deliver " + deliver);
            host = new GameObject("starter");
            starter = host.AddComponent<MultiplayerSessionStarter>();
            Frames.Run(1);
        }

        [TearDown]
        public void End()
        {
            Object.Destroy(host);
            Frames.Run(1);
            LobbyServices.DeliverMessages = deliver => { };
            MultiplayerSessionStarter.StartTransport = session => MultiplayerStart.StartMultiplayer(MultiplayerMode.Bluetooth, session);
        }

        [Test]
        public void AnotherKindOnlyStoresTheCallback()
        {
            starter.StartSession(1, (c, a) => calls.Add("ready"));
            Assert.AreEqual(0, transportStarts);
            Assert.IsNotNull(starter.onReady);
            starter.StartSession(3, (c, a) => calls.Add("ready"));
            Assert.AreEqual(1, transportStarts);
        }

        [TestCase(true)]
        [TestCase(false)]
        public void TheMenuIsCalledOnceAfterBothSelectionsInEitherOrder(bool firstFirst)
        {
            starter.StartSession(3, (command, args) => calls.Add("ready " + command + " " + args[0]));
            string[] order = firstFirst
                ? new[] { BluetoothRaceLink.SelectionAEvent, BluetoothRaceLink.SelectionBEvent }
                : new[] { BluetoothRaceLink.SelectionBEvent, BluetoothRaceLink.SelectionAEvent };
            EventBus.Broadcast(order[0], "rider");
            Assert.AreEqual(0, calls.Count);
            EventBus.Broadcast(order[1], "board");
            EventBus.Broadcast(order[1], "board");
            CollectionAssert.AreEqual(new[] { "deliver False", "ready 1 " + MultiplayerSessionStarter.OpenLobbyText }, calls);
        }
    }
}
