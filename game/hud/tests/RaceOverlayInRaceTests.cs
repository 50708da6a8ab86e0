using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // The race overlay among the race's own classes: the countdown's release
    // brings in its controls, and its needs of the race are met by the
    // session and the race statistics.
    public class RaceOverlayInRaceTests
    {
        readonly TestObjects objects = new TestObjects();
        RaceOverlayScreen screen;

        [SetUp]
        public void Begin()
        {
            RaceFixture.Reset();
            RaceOverlayServices.Current = new RaceOverlayRaceServices();
            RaceOverlayScreen.continueRunning = false;
            screen = objects.Make("overlay").AddComponent<RaceOverlayScreen>();
            screen.controlsObject = objects.Make("controls");
            screen.controlsObject.SetActive(false);
        }

        [TearDown]
        public void End()
        {
            objects.DestroyAll(true);
            RaceFixture.TearDown();
            RaceSession.isPausedGlobal = true;
            TouchQuery.TouchEnabled = true;
        }

        [Test]
        public void TheCountdownsReleaseBringsInTheRaceControls()
        {
            TouchQuery.TouchEnabled = false;
            CountdownPanel.ReleaseRace(null);
            Assert.IsTrue(screen.raceStarted);
            Assert.IsTrue(screen.controlsObject.activeSelf, "the steering comes in with the race");
            Assert.IsTrue(TouchQuery.TouchEnabled);
        }

        // Over the line, or placed after a declined knock-out with no podium
        // to follow, the player's steering ends with its controls.
        [TestCase(RacerController.RaceEndedFirst, new object[0])]
        [TestCase(RacerController.RaceEndedPlaced, new object[] { 4 })]
        public void ThePlayerThroughTheRaceTakesTheControlsAway(string ending, object[] arguments)
        {
            screen.hudRoot = objects.Make("hud");
            CountdownPanel.ReleaseRace(null);
            Assert.IsTrue(screen.controlsObject.activeSelf);
            EventBus.Broadcast(ending, arguments);
            Assert.IsFalse(screen.controlsObject.activeSelf, ending);
            Assert.IsFalse(screen.hudRoot.activeSelf, ending);
        }

        [Test]
        public void EachContinueCountsOnceUntilTheNextRace()
        {
            var race = new RaceOverlayRaceServices();
            race.CountContinue();
            race.CountContinue();
            Assert.AreEqual(2, RaceState.continues);
            RaceState.Reset();
            Assert.AreEqual(0, RaceState.continues);
        }

        [Test]
        public void AQuitRaceIsNotReleasedByItsCountdown()
        {
            RaceSession session = RaceSessionTests.MakeSession();
            Assert.IsTrue(session.countdownReleasesRace);
            new RaceOverlayRaceServices().ResetRaceChoices();
            Assert.IsFalse(session.countdownReleasesRace);
        }
    }
}
