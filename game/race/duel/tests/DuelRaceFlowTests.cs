using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // Records the finish messages a racer receives.
    public sealed class ArrivalRecorder : MonoBehaviour
    {
        public readonly List<string> messages = new List<string>();

        public void OnDuelWon() { messages.Add("won"); }
        public void OnDuelLost() { messages.Add("lost"); }
    }

    // The duel race's events, zones, arrivals, menu choices and ways on.
    // This host has no overlay texture, so every cover fade ends at once.
    [TestFixture]
    public class DuelRaceFlowTests : RaceTest
    {
        DuelRaceController duel;

        [SetUp]
        public void Begin()
        {
            duel = RaceFixture.Make("duel").AddComponent<DuelRaceController>();
            duel.zoneObjectA = RaceFixture.Make("zone a");
            duel.zoneObjectB = RaceFixture.Make("zone b");
            duel.zoneObjectA.SetActive(false);
            duel.zoneObjectB.SetActive(false);
            DuelRaceController.playerArrived = false;
            Frames.Run(1);
        }

        [TearDown]
        public void End()
        {
            DuelRaceController.playerArrived = false;
        }

        PlayerTriggerZone Zone(string name)
        {
            return RaceFixture.Make(name).AddComponent<PlayerTriggerZone>();
        }

        [TestCase(DuelRaceController.ZoneOpenName, true)]
        [TestCase(DuelRaceController.ZoneIdleName, false)]
        [TestCase("elsewhere", false)]
        public void OnlyTheOpeningZoneActivatesTheZoneObjectsAFrameLater(string name, bool opens)
        {
            EventBus.Broadcast(PlayerTriggerZone.ZoneEnteredEvent, Zone(name));
            Assert.IsFalse(duel.zoneObjectA.activeSelf, "not before the end of the frame");
            Frames.Run(1);
            Assert.AreEqual(opens, duel.zoneObjectA.activeSelf);
            Assert.AreEqual(opens, duel.zoneObjectB.activeSelf);
        }

        [Test]
        public void TheFirstArrivalWinsUntilTheSessionClearsTheDecision()
        {
            var first = RaceFixture.Make("first").AddComponent<ArrivalRecorder>();
            var second = RaceFixture.Make("second").AddComponent<ArrivalRecorder>();
            RaceSession.PlayerObject = second.gameObject;
            EventBus.Broadcast(DuelRaceController.ArrivalEvent, first.gameObject);
            EventBus.Broadcast(DuelRaceController.ArrivalEvent, second.gameObject);
            CollectionAssert.AreEqual(new[] { "won" }, first.messages);
            CollectionAssert.AreEqual(new[] { "lost" }, second.messages);
            Assert.IsTrue(DuelRaceController.playerArrived);

            EventBus.Broadcast(RaceSession.ClearEvent);
            Assert.IsFalse(duel.finishDecided);
            EventBus.Broadcast(DuelRaceController.ArrivalEvent, second.gameObject);
            CollectionAssert.AreEqual(new[] { "lost", "won" }, second.messages);
        }

        // The race start after the intro waits for the menu's race button; a
        // controller that goes gives the race start back.
        [Test]
        public void TheRaceStartWaitsForTheRaceButtonUntilTheControllerGoes()
        {
            Assert.AreNotSame(AssetSetLoader.DefaultContinueRaceStart, AssetSetLoader.ContinueRaceStart);
            AssetSetLoader.ContinueRaceStart();
            Frames.Run(30);
            Assert.IsFalse(duel.raceRunning, "no race before the button");
            Assert.IsTrue(duel.ChoicesShown);
            duel.OnFirstChoice();
            Frames.Run(1);
            Assert.IsTrue(duel.raceRunning);
            Assert.IsFalse(duel.ChoicesShown);

            Object.DestroyImmediate(duel.gameObject);
            Assert.AreSame(AssetSetLoader.DefaultContinueRaceStart, AssetSetLoader.ContinueRaceStart);
        }

        // The finish line's crossings reach the duel once each, in order.
        [Test]
        public void EachFinishCrossingArrivesOnceInCrossingOrder()
        {
            var first = RaceFixture.Make("first").AddComponent<ArrivalRecorder>();
            var second = RaceFixture.Make("second").AddComponent<ArrivalRecorder>();
            duel.finishLine = RaceFixture.Make("finish").AddComponent<FinishLine>();
            duel.finishLine.passedRacers.Add(first.gameObject);
            Frames.Run(2);
            duel.finishLine.passedRacers.Add(second.gameObject);
            Frames.Run(2);
            CollectionAssert.AreEqual(new[] { "won" }, first.messages);
            CollectionAssert.AreEqual(new[] { "lost" }, second.messages);
        }

        [Test]
        public void EitherRaceEventDecidesTheFinishThreeSecondsLater()
        {
            foreach (string raceEvent in new[] { DuelRaceController.RaceStartedEvent, DuelRaceController.SecondRacerEvent })
            {
                duel.finishDecided = false;
                EventBus.Broadcast(raceEvent);
                Frames.Run(140);
                Assert.IsFalse(duel.finishDecided, raceEvent);
                Assert.IsTrue(Frames.RunUntil(() => duel.finishDecided, 20), raceEvent);
            }
        }

        // Leaving stops the player's inputs and the opponents' drivers, clears
        // the race flags, covers the screen and loads the level.
        [Test]
        public void LeavingUnregistersTheRacersClearsTheFlagsAndLoadsTheLevel()
        {
            GameObject player = RaceFixture.Make("player");
            player.AddComponent<KeyboardSteeringInput>();
            player.AddComponent<TouchSteeringInput>();
            RaceSession.PlayerObject = player;
            GameObject opponent = RaceFixture.Make("opponent");
            opponent.tag = RacerTags.OpponentTag;
            opponent.AddComponent<OpponentDriver>();
            duel.levelName = "duel_menu_level";
            duel.raceRunning = true;
            duel.finishDecided = true;
            DuelRaceController.playerArrived = true;

            EventBus.Broadcast(DuelRaceController.LeaveEvent);
            Frames.Run(3);
            Assert.AreEqual(3, FoundationFixture.Logged(3, "input listeners removed"));
            Assert.IsFalse(duel.raceRunning || duel.finishDecided || DuelRaceController.playerArrived);
            Assert.AreEqual(1, FoundationFixture.Logged(0, "duel_menu_level"), "the level load was asked for");
        }

        [Test]
        public void LeavingWithoutALevelSaysSoAndLoadsNothing()
        {
            duel.OnLeaveChoice();
            Frames.Run(2);
            Assert.AreEqual(1, FoundationFixture.Logged(0, "no level to leave for"));
        }

        // Hosting a duel with no entry to look for the other player through
        // says so and gives the menu back rather than a dead end
        // (DuelHostingTests host with one).
        [Test]
        public void HostingDrawsAnIdRegistersTheHostEventAndWithoutASessionGivesTheMenuBack()
        {
            Assert.IsTrue(duel.ChoicesShown);
            duel.OnFirstChoice();
            Assert.IsFalse(duel.ChoicesShown);
            duel.OnSecondChoice();
            Frames.Run(2);
            Assert.IsFalse(duel.firstChoice);
            Assert.GreaterOrEqual(duel.selectedRacerId, 0);
            Assert.DoesNotThrow(() => { byte code = new RemoteEventName(DuelRaceController.HostEventName).Code; },
                                "registered for the other device");
            Assert.AreEqual(1, FoundationFixture.Logged(0, "DuelRaceController: hosting started no session"));
            Assert.IsFalse(duel.secondChoice);
            Assert.IsFalse(duel.hostingSession);
            Assert.IsTrue(duel.LeaveShown);
        }

        // The leave button is the race's: it goes with the HUD when the
        // podium stands (a leave there would skip the results that store the
        // race) and stays gone under the results, which have their own ways
        // on; the next race brings it back.
        [TestCase(PodiumLogic.PodiumStarted, "the podium stands")]
        [TestCase(RaceSession.RaceOverEvent, "the race is over")]
        public void TheLeaveButtonGoesWhenTheRaceEndsAndComesBackWithTheNextRace(string ending, string logged)
        {
            Assert.IsTrue(duel.LeaveShown);
            EventBus.Broadcast(ending);
            Assert.IsFalse(duel.LeaveShown);
            EventBus.Broadcast(RaceSession.RaceOverEvent);
            Assert.IsFalse(duel.LeaveShown);
            Assert.AreEqual(1, FoundationFixture.Logged(3, "its leave button goes"), "said once");
            Assert.AreEqual(1, FoundationFixture.Logged(3, logged + "; its leave button goes"));
            EventBus.Broadcast(RaceSession.RaceStarted, null, 0, 0);
            Assert.IsTrue(duel.LeaveShown);
        }

        // Held by its pause menu (or a hint, or the continue offer), the
        // running race shows no leave button beside the menu's own quit; the
        // held start before the race keeps it.
        [TestCase(true, true, false)]
        [TestCase(true, false, true)]
        [TestCase(false, true, true)]
        public void TheLeaveButtonGoesWhileTheRunningRaceIsHeld(bool racing, bool held, bool shown)
        {
            bool savedPause = RaceSession.isPausedGlobal;
            var session = RaceFixture.Make("session").AddComponent<RaceSession>();
            try
            {
                session.racing = racing;
                RaceSession.isPausedGlobal = held;
                Assert.AreEqual(shown, duel.LeaveShown);
            }
            finally
            {
                RaceSession.isPausedGlobal = savedPause;
            }
        }

        // The race level comes up under the HUD's cover: the menu and the
        // leave button wait for it to come off (covering 1, covered 2,
        // uncovering 3, uncovered 0).
        [TestCase(1, false)]
        [TestCase(2, false)]
        [TestCase(3, false)]
        [TestCase(0, true)]
        public void TheButtonsWaitForTheRacesCoverToComeOff(int coverState, bool shown)
        {
            FadeOverlay cover = RaceFixture.Make("cover").AddComponent<FadeOverlay>();
            cover.state = coverState;
            Assert.AreEqual(shown, duel.ChoicesShown);
            Assert.AreEqual(shown, duel.LeaveShown);
        }

        // Shown together, each button takes its own taps: none lies over another.
        [Test]
        public void TheMenuAndLeaveButtonsShareNoPoint()
        {
            Rect[] buttons = { DuelRaceController.RaceButton, DuelRaceController.HostButton, DuelRaceController.LeaveButton };
            for (int i = 0; i < buttons.Length; ++i)
                for (int j = i + 1; j < buttons.Length; ++j)
                    Assert.IsFalse(Overlap(buttons[i], buttons[j]), "button " + i + " lies over button " + j);
        }

        static bool Overlap(Rect a, Rect b)
        {
            return a.xMin < b.xMax && b.xMin < a.xMax && a.yMin < b.yMax && b.yMin < a.yMax;
        }

        [Test]
        public void AStopRequestedFromOutsideLeavesOnceOnTheNextFrame()
        {
            duel.leavePending = true;
            Frames.Run(3);
            Assert.IsFalse(duel.leavePending);
            Assert.AreEqual(1, FoundationFixture.Logged(0, "no level to leave for"));
        }
    }
}
