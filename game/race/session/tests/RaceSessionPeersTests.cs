using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // The race session in a two-device race: the finish times both ways, one
    // ranking and podium order, reports of the wrong shape, a lost peer, the
    // ways out that end the session.
    [TestFixture]
    public class RaceSessionPeersTests : RaceTest
    {
        static readonly System.Action<string, string[], bool, bool> DefaultLoadLevel = RaceSession.LoadLevel;
        static readonly System.Action<bool> DefaultReturn = RaceSession.StartReturnRoutine;
        static readonly System.Action<int, object> DefaultShowScreen = RaceSession.ShowScreen;

        RaceSession session;
        readonly List<object[]> sent = new List<object[]>();

        [SetUp]
        public void Begin()
        {
            DefinitionRecord.Instance.Initialise(new float[30], new float[30]);
            sent.Clear();
            RaceSession.SendToPeer = (name, values) =>
            {
                Assert.AreEqual(RaceSession.FinishTimeEvent, name);
                sent.Add(values);
            };
            MultiplayerState.Mode = MultiplayerMode.Bluetooth;
        }

        [TearDown]
        public void End()
        {
            RaceSession.EndPeerSession = Bluetooth.Stop;
            RaceSession.LostByOwnSilence = () => Bluetooth.LostByOwnSilence;
            RaceSession.LoadLevel = DefaultLoadLevel;
            MultiplayerState.Mode = MultiplayerMode.None;
            MultiplayerState.LocalPlayerIndex = 0;
            RaceSession.StartReturnRoutine = DefaultReturn;
            RaceSession.ShowScreen = DefaultShowScreen;
            PodiumLogic.ResetShowing();
        }

        void MakeSession(int localNumber)
        {
            MultiplayerState.LocalPlayerIndex = localNumber - 1;
            session = RaceSessionTests.MakeSession();
            session.peerFinishWait = 1f;
        }

        // The first player's session, the second player's racer standing,
        // released a moment ago.
        GameObject ReleasedWithPeerRacer()
        {
            MakeSession(1);
            var peerRacer = ReleaseWithPeerRacer(2);
            Frames.Run(10);
            return peerRacer;
        }

        // The other player's racer stands in the session, and both are released.
        GameObject ReleaseWithPeerRacer(int peerNumber)
        {
            var peerRacer = new GameObject("PeerRacer_Player" + peerNumber);
            typeof(RaceSession).GetField("peerRacer", System.Reflection.BindingFlags.NonPublic | System.Reflection.BindingFlags.Instance)
                .SetValue(session, peerRacer);
            RaceSession.PlayerObject = RaceFixture.Make("player");
            EventBus.Broadcast(StartGate.RacersReleased);
            return peerRacer;
        }

        // The ends of the two-device session, counted in `stops`; an end
        // leaves two-device play as the real one does.
        int stops;
        void CountSessionEnds()
        {
            stops = 0;
            RaceSession.EndPeerSession = () =>
            {
                ++stops;
                MultiplayerState.Mode = MultiplayerMode.None;
            };
        }

        static List<string> Said(string prefix)
        {
            var said = new List<string>();
            for (int i = 0; i < LogProbe.LogEntryCount(); ++i)
            {
                string message = LogProbe.LogEntryMessage(i);
                if (message.StartsWith(prefix))
                    said.Add(message);
            }
            return said;
        }

        // The results' continue: the player goes on alone, so the session
        // with the other device ends first, and once; a race of one has none.
        [TestCase(true, 1)]
        [TestCase(false, 0)]
        public void ContinuingFromTheResultsEndsTheTwoDeviceSessionFirst(bool twoDevices, int ended)
        {
            if (!twoDevices)
                MultiplayerState.Mode = MultiplayerMode.None;
            MakeSession(1);
            CountSessionEnds();
            var results = new RaceResultsRaceServices();
            results.Reload();
            results.Reload();
            Assert.AreEqual(ended, stops);
        }

        // Leaving the race for another level (the pause menu's quit and
        // again, a way out to a level, a restart) leaves the other player as
        // the results' continue does: the session ends at once, and once.
        [TestCase("quit")]
        [TestCase("exit")]
        [TestCase("restart")]
        public void LeavingTheRaceForAnotherLevelEndsTheTwoDeviceSessionAtOnce(string way)
        {
            MakeSession(1);
            CountSessionEnds();
            var loads = new List<string>();
            RaceSession.LoadLevel = (level, extras, cover, uncover) => loads.Add(level);
            System.Collections.IEnumerator leave = way == "quit" ? session.QuitToMenu(null)
                                                 : way == "exit" ? session.ExitToLevel("garage", new string[0], null)
                                                                 : session.RestartLevel(false);
            session.StartCoroutine(leave);
            Assert.AreEqual(1, stops, "before the race lets go of anything");
            Frames.Run(80);
            Assert.AreEqual(1, stops);
            Assert.AreEqual(1, loads.Count, "the level still loads");
        }

        // Released, this player through after ownSeconds (first over this
        // device's line, or behind the other's copy), the other's time in:
        // the ranking, the podium and the results' place agree.
        [TestCase(1, 20f, 21.5f, 1, "Player1 20.00, Player2 21.50", "Player1, Player2", 1)]
        [TestCase(1, 20f, 19.5f, 1, "Player2 19.50, Player1 20.00", "Player2, Player1", 2)]
        [TestCase(2, 20f, 20f, 1, "Player1 20.00, Player2 20.00", "Player1, Player2", 2)]
        [TestCase(1, 20f, 20f, 2, "Player1 20.00, Player2 20.00", "Player1, Player2", 1)]
        [TestCase(2, 57.72f, 57.74f, 2, "Player2 57.72, Player1 57.74", "Player2, Player1", 1)]
        [TestCase(1, 57.74f, 57.72f, 1, "Player2 57.72, Player1 57.74", "Player2, Player1", 2)]
        public void BothFinishTimesMakeOneRankingAndOnePodiumOrder(int local, float own, float peer, int crossed,
                                                                    string ranking, string podium, int place)
        {
            MakeSession(local);
            AssetSetLoader run = RaceFixture.Make("run").AddComponent<AssetSetLoader>();
            run.finishPlace = crossed;
            int peerNumber = 3 - local;
            var peerRacer = ReleaseWithPeerRacer(peerNumber);
            Frames.Run(Mathf.RoundToInt(own / 0.02f));
            EventBus.Broadcast(RacerController.RaceEndedFirst);
            EventBus.Broadcast(RacerController.RaceEndedPlaced, 1);
            Assert.AreEqual(1, sent.Count, "the own time goes out once");
            Assert.AreEqual(local, sent[0][0]);
            Assert.AreEqual(own, (float)sent[0][1], 0.05f);
            // The own time as sent, so the ranking reads as both devices see it.
            typeof(RaceSession).GetField("ownFinish", System.Reflection.BindingFlags.NonPublic | System.Reflection.BindingFlags.Instance)
                .SetValue(session, own);
            Assert.IsTrue(session.StartPodiumAfterPeer());
            Frames.Run(5);
            Assert.IsEmpty(Said("RaceSession: two players podium"), "the podium waits for the other's time");
            EventBus.Broadcast(RaceSession.FinishTimeEvent, peerNumber, peer);
            EventBus.Broadcast(RaceSession.FinishTimeEvent, peerNumber, peer + 5f);
            Frames.Run(2);
            CollectionAssert.AreEqual(new[] { "RaceSession: two players ranking " + ranking }, Said("RaceSession: two players ranking"));
            CollectionAssert.AreEqual(new[] { "RaceSession: two players podium ranks " + podium }, Said("RaceSession: two players podium"));
            Assert.AreEqual(place, run.finishPlace, "the results' place and reward follow the ranking");
            Assert.AreEqual(place, session.ProgressCounter);
            Object.Destroy(peerRacer);
        }

        [Test]
        public void FinishReportsOfTheWrongShapeAreDroppedAndALostPeerRanksAsGone()
        {
            GameObject peerRacer = ReleasedWithPeerRacer();
            EventBus.Broadcast(RacerController.RaceEndedFirst);
            session.StartPodiumAfterPeer();
            EventBus.Broadcast(RaceSession.FinishTimeEvent, 1, 3f);
            EventBus.Broadcast(RaceSession.FinishTimeEvent, 2, float.NaN);
            EventBus.Broadcast(RaceSession.FinishTimeEvent, 2, -1f);
            EventBus.Broadcast(RaceSession.FinishTimeEvent, "Player2", 3f);
            EventBus.Broadcast(RaceSession.FinishTimeEvent, 2);
            Frames.Run(2);
            Assert.IsEmpty(Said("RaceSession: two players ranking"));
            Assert.AreEqual(5, Said("RaceSession: dropped a finish report").Count);

            EventBus.Broadcast(BluetoothRaceLink.PeerLostEvent);
            EventBus.Broadcast(BluetoothRaceLink.PeerLostEvent);
            Frames.Run(2);
            Assert.IsTrue(peerRacer == null, "its racer leaves the race");
            Assert.IsNull(session.PeerRacer);
            CollectionAssert.AreEqual(new[] { "RaceSession: two players Player2 is gone; its racer leaves the race" },
                                      Said("RaceSession: two players Player2 is gone"));
            StringAssert.EndsWith(", Player2 gone", Said("RaceSession: two players ranking")[0]);
            CollectionAssert.AreEqual(new[] { "RaceSession: two players podium ranks Player1" }, Said("RaceSession: two players podium"));
        }

        // The HUD tells of the other player's leaving while this player
        // races, once; after this player's race (its finish, or the race's
        // end without it) the HUD is hidden and nothing is told.
        [TestCase("", 1)]
        [TestCase(RacerController.RaceEndedFirst, 0)]
        [TestCase(RacerController.RaceEndedPlaced, 0)]
        [TestCase(RaceSession.RaceOverEvent, 0)]
        public void TheHudIsToldOfAPeerLeavingOnlyWhileThePlayerRaces(string ownEnd, int toldTimes)
        {
            GameObject peerRacer = ReleasedWithPeerRacer();
            if (ownEnd == RacerController.RaceEndedPlaced)
                EventBus.Broadcast(ownEnd, 2);
            else if (ownEnd.Length > 0)
                EventBus.Broadcast(ownEnd);
            int told = 0;
            EventBus.AddListener(RaceSession.PeerLeftEvent, this, p => ++told);
            EventBus.Broadcast(BluetoothRaceLink.PeerLostEvent);
            EventBus.Broadcast(BluetoothRaceLink.PeerLostEvent);
            Frames.Run(2);
            EventBus.RemoveListenersOf(this);
            Assert.AreEqual(toldTimes, told);
            Assert.IsTrue(peerRacer == null, "its racer leaves the race either way");
            Assert.AreEqual(1 - toldTimes, Said("RaceSession: two players left after this player's race").Count);
        }

        // This player crosses the line, behind the other's copy or not; the
        // other's time comes a few frames later (-1: as the same time, the
        // tie; -2: never). The crossing's end (the finish sting, the
        // results' place) is the ranking's, the first player first on a
        // tie, and the time sent is the crossing's. Frames are 0.02 s.
        [TestCase(1, true, -1f, 2, 1)]
        [TestCase(2, true, -1f, 2, 2)]
        [TestCase(1, true, 20.5f, 3, 1)]
        [TestCase(2, true, 19.5f, 3, 2)]
        [TestCase(1, true, -2f, 0, 1)]
        [TestCase(1, false, -2f, 0, 1)]
        [TestCase(2, false, -2f, 0, 1)]
        public void TheCrossingEndsTheRaceInTheRankingsPlace(int local, bool behindCopy, float peer, int peerAfterFrames, int place)
        {
            MakeSession(local);
            AssetSetLoader run = RaceFixture.Make("run").AddComponent<AssetSetLoader>();
            int peerNumber = 3 - local;
            var peerRacer = ReleaseWithPeerRacer(peerNumber);
            Frames.Run(1000);
            var ended = new List<int>();
            EventBus.AddListener(RacerController.RaceEndedFirst, this, p => ended.Add(1));
            EventBus.AddListener(RacerController.RaceEndedPlaced, this, p => ended.Add(p.Get<int>(0)));
            if (behindCopy)
                run.EndRacePlaced(2, new List<GameObject> { peerRacer });
            else
                run.EndRaceFirst();
            float crossed = (float)typeof(RaceSession).GetField("crossedAt", System.Reflection.BindingFlags.NonPublic | System.Reflection.BindingFlags.Instance)
                .GetValue(session);
            if (peer > -2f)
            {
                Frames.Run(peerAfterFrames);
                Assert.IsEmpty(ended, "the crossing waits for the other's time");
                // As the other may be nearer its own end than this one: the
                // time it sends first.
                EventBus.Broadcast(RaceSession.FinishTimeEvent, peerNumber, peer == -1f ? crossed : peer);
            }
            Frames.Run(60);
            EventBus.RemoveListenersOf(this);
            CollectionAssert.AreEqual(new[] { place }, ended, "the race's end as the finish sting hears it");
            Assert.AreEqual(place, run.finishPlace);
            Assert.AreEqual(1, sent.Count);
            Assert.AreEqual(crossed, (float)sent[0][1], "the time sent is the crossing's");
            Object.Destroy(peerRacer);
        }

        // A player knocked out of the race (no continue) never reaches the
        // line: the time it sends ranks it behind the other's finish, on
        // both devices, and behind the other still racing once its wait is
        // over. "own" and "peer": each side's end (-1: knocked out, -2:
        // none in time); lostAfter: the other's device gave up and left
        // before this one's end.
        [TestCase(-1f, 57f, false, "ranking Player2 57.00, Player1 knocked out", 2, 0)]
        [TestCase(-1f, -2f, false, "podium ranks Player2, Player1", 2, 1)]
        [TestCase(20f, -1f, false, "ranking Player1 20.00, Player2 knocked out", 1, 0)]
        [TestCase(20f, -1f, true, "ranking Player1 20.00, Player2 knocked out", 1, 0)]
        public void AKnockedOutPlayerRanksBehindTheOther(float own, float peer, bool lostAfter, string said, int place, int ended)
        {
            MakeSession(1);
            CountSessionEnds();
            AssetSetLoader run = RaceFixture.Make("run").AddComponent<AssetSetLoader>();
            var peerRacer = ReleaseWithPeerRacer(2);
            Frames.Run(100);
            if (peer == -1f)
                EventBus.Broadcast(RaceSession.FinishTimeEvent, 2, RaceSession.KnockedOutTime);
            if (lostAfter)
                EventBus.Broadcast(BluetoothRaceLink.PeerLostEvent);
            Frames.Run(900);
            if (own == -1f)
                run.EndRaceKnockedOut(4, new List<GameObject>());
            else
                run.EndRaceFirst();
            Frames.Run(2);
            if (!lostAfter)
                Assert.AreEqual(own == -1f ? RaceSession.KnockedOutTime : own, (float)sent[0][1], own == -1f ? 0f : 0.05f);
            if (peer >= 0f)
                EventBus.Broadcast(RaceSession.FinishTimeEvent, 2, peer);
            Frames.Run(60);
            List<string> lines = Said("RaceSession: two players ");
            Assert.IsTrue(lines.Exists(line => line == "RaceSession: two players " + said || line.StartsWith("RaceSession: two players " + said + "\n")),
                          string.Join("\n", lines.ToArray()));
            Assert.AreEqual(place, run.finishPlace, "the results' place");
            Assert.AreEqual(ended, stops, "the session ends only when the wait is given up");
            Object.Destroy(peerRacer);
        }

        // The race ends as the run ends it (the reasoned end, then the
        // podium after the other's time); the other's time comes in well after
        // the end's 4 s, or never. The results open only after the podium that
        // stands the ranking, and read its place. Frames are 0.02 s.
        [TestCase(1, 20f, 12f, 1, 2, 6f)]
        [TestCase(2, 20f, 31f, 2, 1, 9f)]
        [TestCase(1, 20f, -1f, 2, 1, 0f)]
        public void TheResultsOpenAfterThePodiumAPeerFinishingLateStands(int local, float own, float peer, int crossed,
                                                                          int place, float peerLateSeconds)
        {
            MakeSession(local);
            session.peerFinishWait = 30f;
            RaceSession.StartReturnRoutine = null;
            RaceSession.ShowScreen = null;
            RaceState.currentContentId = string.Empty;
            PodiumLogic.ResetShowing();
            PodiumLogic podium = RaceFixture.Make("podium").AddComponent<PodiumLogic>();
            podium.spots.Add(RaceFixture.Make("spot 1").transform);
            podium.spots.Add(RaceFixture.Make("spot 2").transform);
            podium.startDelay = 0.5f;
            podium.holdDuration = 2f;
            AssetSetLoader run = RaceFixture.Make("run").AddComponent<AssetSetLoader>();
            int peerNumber = 3 - local;
            var peerRacer = ReleaseWithPeerRacer(peerNumber);
            Frames.Run(Mathf.RoundToInt(own / 0.02f));
            int placeAtResults = -1;
            EventBus.AddListener(RaceSession.ResultsEvent, this, p => placeAtResults = run.finishPlace);
            run.EndRacePlaced(crossed, null);
            bool podiumShown = false;
            EventBus.AddListener(PodiumLogic.PodiumStarted, this, p => podiumShown = true);
            System.Func<bool> left = () => RaceSession.racePhase == 4;
            if (peer >= 0f)
            {
                Frames.Run(Mathf.RoundToInt(peerLateSeconds / 0.02f));
                Assert.IsFalse(left(), "no results before the other's time is in");
                Assert.IsTrue(session.PodiumAwaitsPeer);
                EventBus.Broadcast(RaceSession.FinishTimeEvent, peerNumber, peer);
            }
            else
            {
                Assert.IsFalse(Frames.RunUntil(left, 1490), "no results while the other may still send its time");
            }
            Assert.IsTrue(Frames.RunUntil(() => podiumShown, 40));
            Assert.IsFalse(left(), "the podium stands the ranking first");
            Assert.IsTrue(Frames.RunUntil(left, 150), "the results once the podium is over");
            EventBus.RemoveListenersOf(this);
            Assert.IsFalse(PodiumLogic.IsShowing);
            Assert.AreEqual(place, placeAtResults, "the results read the ranking's place");
            Object.Destroy(peerRacer);
        }

        // The player rides on past the line while the podium there waits
        // for the other's time: from this player's end on, the road laid
        // keeps the pieces under the podium; a race of one keeps none.
        [TestCase(true)]
        [TestCase(false)]
        public void TheRoadUnderThePodiumStaysWhileItWaitsForTheOther(bool twoDevices)
        {
            if (!twoDevices)
                MultiplayerState.Mode = MultiplayerMode.None;
            MakeSession(1);
            LogProbe.LogStop();
            SegmentSpawner road = RaceFixture.Make("road").AddComponent<SegmentSpawner>();
            SegmentSpawner decorations = RaceFixture.Make("decorations").AddComponent<SegmentSpawner>();
            LogProbe.LogStart();
            RaceSession.PlayerObject = RaceFixture.Make("player");
            EventBus.Broadcast(StartGate.RacersReleased);
            Frames.Run(10);
            Assert.IsFalse(road.keepLaidPieces, "the race lays and recycles its road");
            Assert.AreEqual(twoDevices, session.StartPodiumAfterPeer());
            Assert.AreEqual(twoDevices, road.keepLaidPieces);
            Assert.AreEqual(twoDevices, decorations.keepLaidPieces);
        }

        // The session is lost mid-race: the other player went (this one
        // ranks first, alone on the podium, unless the other had finished:
        // it waited for this one's time and gave up, whatever figure this
        // one's clock then makes), or this player was away so long that the
        // other gave it up and raced on (this one is told so and ranks
        // second). No podium stands without the winner's racer, and the
        // crossing ends the race in the ranking's place. The other device
        // ranks them alike.
        [TestCase(false, -1f, RaceSession.PeerLeftEvent, "Player1 ", ", Player2 gone", "RaceSession: two players podium ranks Player1", 1)]
        [TestCase(false, 0.1f, RaceSession.PeerLeftEvent, "Player2 0.10, Player1 ", "",
                  "RaceSession: two players no podium: Player1 ranks second behind Player2", 2)]
        [TestCase(false, 50f, RaceSession.PeerLeftEvent, "Player2 50.00, Player1 ", "",
                  "RaceSession: two players no podium: Player1 ranks second behind Player2", 2)]
        [TestCase(true, -1f, RaceSession.LostWhileAwayEvent, "Player2 gone ahead, Player1 ", "",
                  "RaceSession: two players no podium: Player1 ranks second behind Player2", 2)]
        public void ASessionLostMidRaceRanksBothDevicesAlike(bool ownSilence, float peerTime, string told, string rankingStarts,
                                                             string rankingEnds, string podium, int place)
        {
            RaceSession.LostByOwnSilence = () => ownSilence;
            AssetSetLoader run = RaceFixture.Make("run").AddComponent<AssetSetLoader>();
            run.finishPlace = 1;
            ReleasedWithPeerRacer();
            if (peerTime >= 0f)
                EventBus.Broadcast(RaceSession.FinishTimeEvent, 2, peerTime);
            var heard = new List<string>();
            EventBus.AddListener(RaceSession.PeerLeftEvent, this, p => heard.Add(RaceSession.PeerLeftEvent));
            EventBus.AddListener(RaceSession.LostWhileAwayEvent, this, p => heard.Add(RaceSession.LostWhileAwayEvent));
            EventBus.Broadcast(BluetoothRaceLink.PeerLostEvent);
            Frames.Run(2);
            EventBus.RemoveListenersOf(this);
            CollectionAssert.AreEqual(new[] { told }, heard);

            // The finish line saw no racer of the other's cross ahead: its
            // end (and with it the finish sting) is the ranking's.
            var ended = new List<int>();
            EventBus.AddListener(RacerController.RaceEndedFirst, this, p => ended.Add(1));
            EventBus.AddListener(RacerController.RaceEndedPlaced, this, p => ended.Add(p.Get<int>(0)));
            run.EndRaceFirst();
            session.StartPodiumAfterPeer();
            Frames.Run(2);
            EventBus.RemoveListenersOf(this);
            CollectionAssert.AreEqual(new[] { place }, ended, "the race's end as the finish sting hears it");
            List<string> ranking = Said("RaceSession: two players ranking ");
            Assert.AreEqual(1, ranking.Count);
            StringAssert.StartsWith("RaceSession: two players ranking " + rankingStarts, ranking[0]);
            StringAssert.EndsWith(rankingEnds, ranking[0]);
            List<string> podiums = Said("RaceSession: two players podium ranks");
            podiums.AddRange(Said("RaceSession: two players no podium"));
            CollectionAssert.AreEqual(new[] { podium }, podiums);
            Assert.AreEqual(place, run.finishPlace, "the results' place");
            Assert.IsFalse(session.PodiumAwaitsPeer);
        }

        // The wait over, this device ranks the silent other second and ends
        // the session, so that the other's device, hearing it gone after its
        // finish, ranks it first too: the other's time may yet come with a
        // better figure. A time in before the wait's end ends nothing.
        [TestCase(-1f, 1, 1)]
        [TestCase(0f, 0, 2)]
        public void APeerThatSendsNoTimeRanksSecondOnceTheWaitIsOver(float peerAfter, int ended, int place)
        {
            MakeSession(2);
            CountSessionEnds();
            AssetSetLoader run = RaceFixture.Make("run").AddComponent<AssetSetLoader>();
            run.finishPlace = 2;
            var peerRacer = ReleaseWithPeerRacer(1);
            EventBus.Broadcast(RacerController.RaceEndedFirst);
            session.StartPodiumAfterPeer();
            Frames.Run(25);
            if (peerAfter >= 0f)
                EventBus.Broadcast(RaceSession.FinishTimeEvent, 1, peerAfter);
            Frames.Run(15);
            Assert.AreEqual(peerAfter >= 0f, Said("RaceSession: two players podium").Count == 1);
            Assert.AreEqual(0, stops, "nothing ends while the wait runs or once the time is in");
            Frames.Run(20);
            string podium = place == 1 ? "Player2, Player1" : "Player1, Player2";
            CollectionAssert.AreEqual(new[] { "RaceSession: two players podium ranks " + podium }, Said("RaceSession: two players podium"));
            Assert.AreEqual(place, run.finishPlace, "the results' place as the podium's");
            Assert.AreEqual(ended, stops, "the session ends once the wait is given up");
            // A time coming in after all changes nothing here.
            EventBus.Broadcast(RaceSession.FinishTimeEvent, 1, 0.01f);
            Frames.Run(2);
            Assert.AreEqual(place, run.finishPlace);
            Object.Destroy(peerRacer);
        }
    }
}
