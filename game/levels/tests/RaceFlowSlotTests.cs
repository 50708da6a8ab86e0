using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // The race run of a real loader and session: the slot filled while the
    // loader lives, each member read from its owner, and the finish line
    // ending the race through it once.
    [TestFixture]
    public class RaceFlowSlotTests : RaceTest
    {
        RaceSession session;
        EventLog log;

        [SetUp]
        public void Begin()
        {
            RaceServices.Flow = null;
            RaceServices.PodiumShown = null;
            AssetSetLoader.runKind = 0;
            RaceSession.raceMode = 0;
            RaceSession.stageCounter = 0;
            session = RaceSessionTests.MakeSession();
            log = new EventLog(RacerController.RaceEndedFirst, RacerController.RaceEndedPlaced,
                               AssetSetLoader.RacingStartedEvent, AssetSetLoader.RacingStoppedEvent,
                               RaceSession.EndingWithReasonEvent);
        }

        [TearDown]
        public void End()
        {
            AssetSetLoader.runKind = 2;
            RaceSession.raceMode = 0;
            RaceSession.stageCounter = 0;
        }

        static AssetSetLoader MakeLoader()
        {
            return RaceFixture.Make("loader").AddComponent<AssetSetLoader>();
        }

        [Test]
        public void TheLoaderFillsTheSlotWhileItLivesAndKeepsAStandInSetBeforeIt()
        {
            AssetSetLoader loader = MakeLoader();
            Assert.AreSame(loader, RaceServices.Flow);
            Object.DestroyImmediate(loader);
            Assert.IsNull(RaceServices.Flow, "empty once the loader is gone");

            var standIn = new TestRaceFlow();
            RaceServices.Flow = standIn;
            loader = MakeLoader();
            Assert.AreSame(standIn, RaceServices.Flow, "a scene's own race run is kept");
            Object.DestroyImmediate(loader);
            Assert.AreSame(standIn, RaceServices.Flow, "and not emptied by the loader");
        }

        [Test]
        public void TheSessionShowsThePodiumsStateWhileItLivesAndKeepsAnEarlierOne()
        {
            Assert.IsNotNull(RaceServices.PodiumShown);
            Assert.AreEqual(PodiumLogic.IsShowing, RaceServices.PodiumShown());
            Object.DestroyImmediate(session);
            Assert.IsNull(RaceServices.PodiumShown);

            System.Func<bool> own = () => true;
            RaceServices.PodiumShown = own;
            session = RaceSessionTests.MakeSession();
            Assert.AreSame(own, RaceServices.PodiumShown);
            Object.DestroyImmediate(session);
            Assert.AreSame(own, RaceServices.PodiumShown);
        }

        [Test]
        public void TheRunningFlagIsTheLoadersAndAnnouncesEachChangeOnce()
        {
            IRaceFlow flow = MakeLoader();
            Assert.IsFalse(flow.RaceRunning);
            flow.SetRaceRunning(true);
            flow.SetRaceRunning(true);
            Assert.IsTrue(flow.RaceRunning);
            Assert.IsTrue(((AssetSetLoader)flow).isRacing);
            flow.SetRaceRunning(false);
            Assert.AreEqual(1, log.Count(AssetSetLoader.RacingStartedEvent));
            Assert.AreEqual(1, log.Count(AssetSetLoader.RacingStoppedEvent));
        }

        [Test]
        public void TheSessionsMembersAreReadFromTheSession()
        {
            IRaceFlow flow = MakeLoader();
            session.protectionSeconds = new[] { 0.5f, 1f, 1.5f, 2f, 2.5f, 3f };
            for (int kind = 0; kind < 6; ++kind)
                Assert.AreEqual(0.5f * (kind + 1), flow.ProtectionSeconds(kind), "kind " + kind);
            Assert.AreEqual(0f, flow.ProtectionSeconds(-1), "an unknown kind has no time");
            Assert.AreEqual(0f, flow.ProtectionSeconds(6), "an unknown kind has no time");

            Assert.IsFalse(flow.AlternativeCoins);
            session.alternativeCoins = true;
            Assert.IsTrue(flow.AlternativeCoins);

            Assert.AreEqual(0, flow.StartCounter);
            EventBus.Broadcast(StartGate.RacersReleased);
            EventBus.Broadcast(StartGate.RacersReleased);
            Assert.AreEqual(2, flow.StartCounter, "each release of the racers counts");

            RaceSession.raceMode = FinishLine.StagedRaceMode;
            flow.StageCounter = 2;
            Assert.AreEqual(FinishLine.StagedRaceMode, flow.RaceMode);
            Assert.AreEqual(2, RaceSession.stageCounter);

            Object.DestroyImmediate(session);
            Assert.AreEqual(0f, flow.ProtectionSeconds(0), "no session, no protection");
            Assert.IsFalse(flow.AlternativeCoins);
            Assert.AreEqual(0, flow.StartCounter);
        }

        [TestCase(0, 0)]
        [TestCase(3, 3)]
        [TestCase(5, 5)]
        [TestCase(9, 5)]
        [TestCase(-2, 0)]
        public void TheDifficultyIndexStaysWithinItsSixSteps(int set, int expected)
        {
            AssetSetLoader loader = MakeLoader();
            loader.difficultyIndex = set;
            Assert.AreEqual(expected, ((IRaceFlow)loader).DifficultyIndex);
        }

        [TestCase(0, false)]
        [TestCase(1, true)]
        [TestCase(2, true)]
        public void ARaceIsSpecialInTheLoadersSingleRacerModes(int runKind, bool special)
        {
            IRaceFlow flow = MakeLoader();
            AssetSetLoader.runKind = runKind;
            Assert.AreEqual(special, flow.IsSpecialRace);
        }

        [Test]
        public void ProgressIsTheLoadersAndUnknownOffTheTrack()
        {
            AssetSetLoader loader = MakeLoader();
            GameObject racer = RaceFixture.Make("racer");
            Assert.AreEqual(loader.GetProgressOf(racer), ((IRaceFlow)loader).GetRaceProgress(racer));
            Assert.AreEqual(-1f, ((IRaceFlow)loader).GetRaceProgress(racer));
            Assert.AreEqual(-1f, ((IRaceFlow)loader).GetRaceProgress(null));
        }

        [Test]
        public void PlacingWithoutAGateLogsAndPlacesNothingAndAGateGivesTheStart()
        {
            AssetSetLoader loader = MakeLoader();
            ((IRaceFlow)loader).PlaceRacersAt(null, null);
            Assert.AreEqual(0, loader.placementsA.Count);
            Assert.AreEqual("AssetSetLoader: no start gate to place the racers at",
                            LogProbe.LogEntryMessage(LogProbe.LogEntryCount() - 1));

            Transform gate = RaceFixture.Make("gate").transform;
            gate.position = new Vector3(0f, 0f, 40f);
            ((IRaceFlow)loader).PlaceRacersAt(gate, gate.parent);
            Assert.AreEqual(1, loader.placementsA.Count);
            Assert.AreEqual(gate.position, loader.placementsA[0].position);
        }

        [Test]
        public void TheFinishLineEndsThePlacedRaceThroughTheLoaderOnce()
        {
            AssetSetLoader loader = MakeLoader();
            FinishLine line = RaceFixture.Make("finish").AddComponent<FinishLine>();
            RacerController player = RaceFixture.MakeRacer(RacerTags.PlayerTag, "player");
            RacerController opponent = RaceFixture.MakeRacer(RacerTags.OpponentTag, "opponent");
            loader.SetRaceRunning(true);

            line.Cross(opponent.gameObject, opponent.name);
            line.Cross(player.gameObject, player.name);
            line.EndPlaced(3);
            line.EndFirst();

            Assert.AreEqual(1, log.Count(RacerController.RaceEndedPlaced), "the race ends once");
            Assert.AreEqual(0, log.Count(RacerController.RaceEndedFirst));
            Assert.AreEqual(2, loader.finishPlace);
            Assert.IsFalse(loader.RaceRunning, "a placed end stops the race");
            Assert.AreEqual(1, log.Count(AssetSetLoader.RacingStoppedEvent));
            Assert.AreEqual(1, log.Count(RaceSession.EndingWithReasonEvent), "the session's end sequence starts once");
        }

        [Test]
        public void TheFinishLineEndsAWonRaceThroughTheLoaderAndRaisesAStagedRacesStage()
        {
            AssetSetLoader loader = MakeLoader();
            FinishLine line = RaceFixture.Make("finish").AddComponent<FinishLine>();
            RacerController player = RaceFixture.MakeRacer(RacerTags.PlayerTag, "player");
            RaceSession.raceMode = FinishLine.StagedRaceMode;
            RaceSession.stageCounter = FinishLine.MaxStage - 1;
            loader.SetRaceRunning(true);

            line.Cross(player.gameObject, player.name);
            line.EndFirst();

            Assert.AreEqual(1, log.Count(RacerController.RaceEndedFirst), "the race ends once");
            Assert.AreEqual(1, loader.finishPlace);
            Assert.AreEqual(FinishLine.MaxStage, RaceSession.stageCounter);
            Assert.AreEqual(1, log.Count(RaceSession.EndingWithReasonEvent), "the session's end sequence starts once");
        }
    }
}
