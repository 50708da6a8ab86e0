using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // A recording gameplay-video plug-in.
    public sealed class TestGameplayRecorder : IGameplayRecorder
    {
        public readonly List<string> calls = new List<string>();

        public void SetMetadata(int kind, string key, string value) { calls.Add(kind + ":" + key + "=" + value); }
        public void FinishRecording() { calls.Add("finish"); }
        public void StartRecording() { calls.Add("start"); }
    }

    [TestFixture]
    public class RaceSessionTests : RaceTest
    {
        RaceSession session;
        EventLog log;

        public static RaceSession MakeSession()
        {
            RaceSession.isPausedGlobal = true;
            RaceSession.racePhase = 0;
            RaceSession.PlayerObject = null;
            RaceSession.PlayerRacer = null;
            RaceSession.Settings = new RaceSettings();
            GameplayRecording.Recorder = new NoGameplayRecorder();
            return RaceFixture.Make("session").AddComponent<RaceSession>();
        }

        [SetUp]
        public void Begin()
        {
            DefinitionRecord.Instance.Initialise(new float[30], new float[30]);
            session = MakeSession();
            log = new EventLog(RaceSession.PauseEvent, RaceSession.ResumeEvent, RaceSession.RivalNearEvent,
                               RaceSession.RivalGoneEvent, RaceSession.RaceStarted, RaceSession.RaceOverEvent,
                               RaceSession.ResultsEvent, RaceSession.AfterRaceEvent);
        }

        // The statics of a race that was running, then quit to the menu, or
        // that ended: the next race level's session holds its racers and
        // sets its own race up.
        [TestCase(5, 0)]
        [TestCase(4, 4)]
        public void ANewSessionHoldsItsRacersWhateverTheRaceBeforeItLeft(int phaseLeft, int phaseSeen)
        {
            Object.DestroyImmediate(session.gameObject);
            RaceSession.isPausedGlobal = false;
            RaceSession.racePhase = phaseLeft;
            session = RaceFixture.Make("next session").AddComponent<RaceSession>();
            Assert.IsTrue(RaceSession.isPausedGlobal, "the racers are held until the race starts");
            Assert.AreEqual(phaseSeen, RaceSession.racePhase);
        }

        // A puppet announces its transform as it comes alive; the same one
        // announced again stays one entry, and an empty one is none.
        [Test]
        public void TheSessionKeepsEachAnnouncedRacerTransformOnce()
        {
            GameObject puppet = RaceFixture.Make("puppet");
            puppet.AddComponent<PuppetRacer>();
            EventBus.Broadcast(PuppetRacer.RacerTransformRegistered, puppet.transform);
            EventBus.Broadcast(PuppetRacer.RacerTransformRegistered, (Transform)null);
            CollectionAssert.AreEqual(new[] { puppet.transform }, session.racerTransforms);
        }

        // The race start clears the grid by the session's own distance, not
        // by a camera's cull distance: a prop closer than it hides, one at
        // it or beyond stays; the default hides nothing.
        [TestCase(0f, new[] { true, true, true })]
        [TestCase(10f, new[] { false, true, true })]
        public void TheRaceStartHidesThePropsWithinTheSessionsStartClearance(float clearance, bool[] shown)
        {
            session.cullDistanceA = 200f;
            if (clearance > 0f)
                session.startClearanceDistance = clearance;
            GameObject player = RaceFixture.Make("player");
            RaceSession.PlayerObject = player;
            float[] distances = { 5f, 10f, 30f };
            var props = new List<GameObject>();
            foreach (float distance in distances)
            {
                GameObject prop = RaceFixture.Make("prop " + distance);
                prop.transform.position = new Vector3(0f, 0f, distance);
                prop.AddComponent<StartAreaClearance>();
                props.Add(prop);
            }
            EventBus.Broadcast(RaceEvents.RaceStart);
            for (int i = 0; i < props.Count; ++i)
                Assert.AreEqual(shown[i], props[i].activeSelf, "the prop " + distances[i] + " away");
        }

        [Test]
        public void TheSessionFillsTheServiceSlotsWhileItLives()
        {
            Assert.AreSame(session, RaceServices.Session);
            Assert.AreSame(session, MissionServices.Race);
            Assert.AreSame(session, FoundationServices.RaceSession);
            Object.DestroyImmediate(session);
            Assert.IsNull(RaceServices.Session);
            Assert.IsNull(MissionServices.Race);
            Assert.IsNull(FoundationServices.RaceSession);
        }

        [Test]
        public void InstanceIsThePlayersRacerControllerFetchedAgainWhenGone()
        {
            Assert.IsNull(RaceSession.Instance, "no player object");
            RacerController first = RaceFixture.MakeRacer(RacerTags.PlayerTag, "player");
            RaceSession.PlayerObject = first.gameObject;
            Assert.AreSame(first, RaceSession.Instance);
            Assert.AreEqual("player", RaceSession.PlayerName);
            Object.DestroyImmediate(first.gameObject);
            RacerController second = RaceFixture.MakeRacer(RacerTags.PlayerTag, "second");
            RaceSession.PlayerObject = second.gameObject;
            Assert.AreSame(second, RaceSession.Instance);
            RaceSession.SetControlsLocked(true);
            Assert.IsTrue(second.inputBlocked);
            Assert.IsTrue(RaceSession.ControlsLocked);
            RaceSession.SetControlsLocked(false);
        }

        [Test]
        public void SpeedValuesComeFromTheCurveOrTheRunningTutorial()
        {
            session.speedTable = new[] { 40f, 50f, 80f };
            session.speedLevel = 1;
            Assert.AreEqual(50f, session.GetTutorialOrTableValue());
            Assert.AreEqual(0.25f, session.GetSpeedFraction(), 1e-5f);
            Assert.AreEqual(40f, session.GetSpeedMin());
            Assert.AreEqual(80f, session.GetSpeedMax());
            session.speedLevel = 9;
            Assert.AreEqual(2, session.GetSpeedRow(), "a level past the curve reads its end");

            Tutorial.Current = new Tutorial { tutorialFloat = -180.0f };
            Assert.AreEqual(-180.0f, session.GetTutorialOrTableValue());
            Tutorial.Current.tutorialFloat = 0f;
            Assert.AreEqual(0f, session.GetTutorialOrTableValue());
            Tutorial.Current.tutorialFloat = 30f;
            Assert.AreEqual(80f, session.GetTutorialOrTableValue(), "other tutorial values leave the curve");

            session.speedTable = new[] { 55f, 55f };
            Assert.AreEqual(0f, session.GetSpeedFraction(), "minimum equals maximum");
        }

        [Test]
        public void LowEndDevicesByGeneration()
        {
            var cases = new Dictionary<int, bool>
            {
                { 3, false }, { 4, true }, { 11, true }, { 12, false }, { 13, false }, { 14, true }, { 15, true }, { 16, false },
            };
            foreach (KeyValuePair<int, bool> c in cases)
                Assert.AreEqual(c.Value, RaceSession.IsLowEndGeneration(c.Key), "generation " + c.Key);
        }

        [Test]
        public void PauseThenResumeRestoresThePreviousState()
        {
            RaceSession.isPausedGlobal = false;
            session.Pause();
            Assert.IsTrue(RaceSession.isPausedGlobal);
            session.Resume();
            Assert.IsFalse(RaceSession.isPausedGlobal);
            Assert.AreEqual(1, log.Count(RaceSession.ResumeEvent));
            Assert.IsTrue(session.racing, "the resume event sets the race clock going");

            RaceSession.isPausedGlobal = true;
            session.Pause();
            session.Resume();
            Assert.IsTrue(RaceSession.isPausedGlobal);
            Assert.AreEqual(1, log.Count(RaceSession.ResumeEvent), "a resume into a paused state broadcasts nothing");
            Assert.AreEqual(2, log.Count(RaceSession.PauseEvent));
        }

        [Test]
        public void PopupsPauseAndTheirClosingResumes()
        {
            RaceSession.isPausedGlobal = false;
            EventBus.Broadcast(RaceSession.PopupShownEvent);
            Assert.IsTrue(session.IsPaused);
            EventBus.Broadcast(RaceSession.AllPopupsClosedEvent);
            Assert.IsFalse(session.IsPaused);
        }

        [Test]
        public void RivalEventsAlternate()
        {
            var loader = new TestAssetLoader();
            RaceServices.Loader = loader;
            RaceSession.PlayerObject = RaceFixture.MakeRacer(RacerTags.PlayerTag, "player").gameObject;
            GameObject rival = RaceFixture.MakeRacer(RacerTags.RivalTag, "rival").gameObject;
            GameObject opponent = RaceFixture.MakeRacer(RacerTags.OpponentTag, "opponent").gameObject;
            loader.racers.Add(null);
            loader.racers.Add(opponent);
            loader.racers.Add(rival);
            SelectionController.activeCount = 3;
            opponent.transform.position = new Vector3(0f, 0f, -1f);

            // Behind the player, who runs towards +z.
            var positions = new[] { -30f, -5f, -4f, -20f, -25f, -3f };
            var sequence = new List<string>();
            foreach (float z in positions)
            {
                rival.transform.position = new Vector3(0f, 0f, z);
                int before = log.entries.Count;
                session.UpdateRivalNear();
                for (int i = before; i < log.entries.Count; ++i)
                    sequence.Add(log.entries[i].Key);
            }
            CollectionAssert.AreEqual(new[] { RaceSession.RivalNearEvent, RaceSession.RivalGoneEvent, RaceSession.RivalNearEvent },
                                      sequence, "an opponent nearby is no rival; a rival that stays near is announced once");
        }

        // Only a rival behind or beside the player, within reach and on the
        // player's segment, is near.
        [TestCase(-5f, "segment", true)]
        [TestCase(0f, "segment", true)]
        [TestCase(5f, "segment", false)]
        [TestCase(-5f, "other", false)]
        [TestCase(-12f, "segment", false)]
        public void ANearRivalSharesThePlayersSideAndSegment(float z, string segment, bool near)
        {
            var loader = new TestAssetLoader();
            RaceServices.Loader = loader;
            RaceSession.PlayerObject = RaceFixture.MakeRacer(RacerTags.PlayerTag, "player").gameObject;
            RacerController rival = RaceFixture.MakeRacer(RacerTags.RivalTag, "rival");
            rival.GetComponent<TestLaneFollower>().segment = segment;
            rival.transform.position = new Vector3(0f, 0f, z);
            loader.racers.Add(rival.gameObject);
            SelectionController.activeCount = 1;
            session.UpdateRivalNear();
            Assert.AreEqual(near, session.rivalNear);
            Assert.AreEqual(near ? 1 : 0, log.Count(RaceSession.RivalNearEvent));
        }

        [Test]
        public void StartRaceRunsTheRaceAndCountsItsTime()
        {
            int counted = 0;
            System.Action count = RaceSession.CountRaceTime;
            RaceSession.CountRaceTime = () => ++counted;
            try
            {
                RaceSession.Settings.playMode = new PlayModeRecord { id = "mode_a", level = 2 };
                session.speedTable = new[] { 40f, 50f, 80f };
                session.StartRace();
                Assert.AreEqual(1, log.Count(RaceSession.RaceStarted));
                Assert.IsFalse(RaceSession.isPausedGlobal);
                Assert.AreEqual(2, RaceSession.racePhase);
                Assert.AreEqual(80f, session.GetTutorialOrTableValue(), "the play mode's level");
                Assert.AreEqual("mode_a", session.PlayModeId);
                Assert.AreEqual(700f, session.layerCullDistances[16]);
                Frames.Run(20);
                Assert.Greater(session.TotalTime, 0f);
                Assert.AreEqual(2, counted, "every tenth racing frame");
                session.Pause();
                float time = session.TotalTime;
                Frames.Run(3);
                Assert.AreEqual(time, session.TotalTime, "paused races keep their time");
            }
            finally
            {
                RaceSession.CountRaceTime = count;
            }
        }

        [Test]
        public void EndRaceHandsTheRecordingItsMetadataAndAnnouncesTheResults()
        {
            var recorder = new TestGameplayRecorder();
            GameplayRecording.Recorder = recorder;
            ScoreKeeper keeper = RaceFixture.Make("score").AddComponent<ScoreKeeper>();
            keeper.score = 42.9f;
            RaceState.resultKey = null;
            session.StartRace();
            session.EndRace("race_scene");
            Assert.AreEqual(4, RaceSession.racePhase);
            Assert.AreEqual(5, recorder.calls.Count);
            Assert.AreEqual("1:score=42", recorder.calls[1]);
            Assert.AreEqual("finish", recorder.calls[4]);
            Assert.AreEqual("result_race", RaceState.resultKey);
            Assert.AreEqual(1, log.Count(RaceSession.RaceOverEvent));
            Assert.AreEqual(1, log.Count(RaceSession.ResultsEvent));
            Assert.AreEqual(1, log.Count(RaceSession.AfterRaceEvent));
            Assert.IsFalse(session.racing);
        }

        // The results' popups (the new record) pause and resume over an ended
        // race: the race clock and the player's race time stay where the race
        // left them until the next race starts.
        [Test]
        public void APopupClosingOverTheResultsLeavesTheRaceEnded()
        {
            int counted = 0;
            System.Action count = RaceSession.CountRaceTime;
            RaceSession.CountRaceTime = () => ++counted;
            try
            {
                session.StartRace();
                Frames.Run(5);
                session.EndRace("race_scene");
                float time = session.TotalTime;
                EventBus.Broadcast(RaceSession.PopupShownEvent);
                EventBus.Broadcast(RaceSession.AllPopupsClosedEvent);
                Assert.IsFalse(RaceSession.isPausedGlobal, "the popup's pause is given back");
                Assert.IsFalse(session.racing, "the ended race does not run again");
                Frames.Run(20);
                Assert.AreEqual(time, session.TotalTime, "the race clock stands");
                Assert.AreEqual(0, counted, "no race time is counted over the results");

                session.StartRace();
                Assert.IsTrue(session.racing, "the next race runs");
                Frames.Run(10);
                Assert.Greater(session.TotalTime, time);
                Assert.AreEqual(1, counted);
            }
            finally
            {
                RaceSession.CountRaceTime = count;
            }
        }

        [TestCase(true, 7f)]
        [TestCase(false, 3f)]
        public void ARacerPlacedNearThePlayerTakesItsWayLaneAndTheRaceSpeed(bool ahead, float z)
        {
            RacerController player = RaceFixture.MakeRacer(RacerTags.PlayerTag, "player");
            player.transform.position = new Vector3(0f, 0f, 5f);
            player.GetComponent<TestLaneFollower>().lane = 2;
            RaceSession.PlayerObject = player.gameObject;
            RacerController racer = RaceFixture.MakeRacer(RacerTags.OpponentTag, "late");
            racer.finished = true;
            racer.gameObject.SetActive(false);
            session.speedTable = new[] { 42f };
            session.PlaceNearPlayer(racer.gameObject, ahead);
            Assert.AreEqual(new Vector3(0f, 0f, z), racer.transform.position);
            var follower = racer.GetComponent<TestLaneFollower>();
            Assert.AreEqual(2, follower.lane);
            Assert.AreEqual(42f, follower.CurrentSpeed);
            Assert.IsFalse(racer.finished);
            Assert.IsTrue(racer.gameObject.activeSelf);
        }

        [Test]
        public void PickupsOfTheCountedKindsAreCountedUntilTheNextRaceStarts()
        {
            foreach (string name in new[] { "pickup_boost", "pickup_other", "pickup_magnet", null })
                EventBus.Broadcast(RaceSession.PickupEvent, name);
            Assert.AreEqual(2, session.PickupCount);
            EventBus.Broadcast(RaceSession.FlagDEvent);
            EventBus.Broadcast(RaceSession.OfferTakenEvent);
            session.flagC = false;
            Assert.IsTrue(session.flagD);
            Assert.IsTrue(session.offerTaken);
            session.StartRace();
            Assert.AreEqual(0, session.PickupCount);
            Assert.IsFalse(session.flagD);
            Assert.IsTrue(session.flagC);
            EventBus.Broadcast(RaceSession.OfferTakenClearedEvent);
            Assert.IsFalse(session.offerTaken);
        }

        [Test]
        public void CollectedIdsAreKeptOnceAndTheFinishMarkerIsRecognised()
        {
            EventBus.Broadcast(RaceSession.CollectEvent, "a");
            EventBus.Broadcast(RaceSession.CollectEvent, "a");
            EventBus.Broadcast(RaceSession.CollectEvent, "b");
            CollectionAssert.AreEqual(new[] { "a", "b" }, session.collectedIds);
            EventBus.Broadcast(RaceSession.MarkerEvent, "other");
            Assert.IsFalse(session.finished);
            EventBus.Broadcast(RaceSession.MarkerEvent, RaceSession.FinishMarkerName);
            Assert.IsTrue(session.finished);
        }
    }
}
