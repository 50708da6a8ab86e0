using System.Collections;
using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    public class RaceOverlayScreenTests
    {
        sealed class RecordingRace : IRaceOverlayServices
        {
            public readonly List<string> calls = new List<string>();
            public int counted = 1;
            public bool bannersBusy;

            public void StopRacerRoutine() { calls.Add("stop"); }
            public void QueueMaterialFix() { }
            public void SetRacerVisible(bool visible) { calls.Add("visible " + visible); }
            public string RacerParentName { get { return "lane"; } }
            public bool ContinueLimitReached { get { return false; } }
            public int CountedItemTotal { get { return counted; } }
            public int ContinuePrice { get { return 7; } }
            public int SecondCurrencyBalance { get { return 40; } }
            public bool AlternativeContinue { get { return false; } }
            public void CountContinue() { calls.Add("continue counted"); }
            public void ClearSessionFlag() { }
            public IEnumerator AwardContentReward() { return null; }
            public void LeaveRace() { calls.Add("leave at " + Time.time.ToString("0.00")); }
            public int missionStatus = -1;
            public int CurrentMissionStatus { get { return missionStatus; } }
            public bool AnyBannerBusy { get { return bannersBusy; } }
            public void ReleaseUnusedLevelAssets() { calls.Add("unused"); }
            public void ResetRaceChoices() { calls.Add("choices"); }
            public IEnumerator ReleaseBundles() { calls.Add("release"); return null; }
            public void LoadMenuScene() { calls.Add("menu"); }
        }

        const float Step = 0.05f;
        readonly TestObjects objects = new TestObjects();
        RecordingRace race;
        ScriptedPopups popups;
        RaceOverlayScreen screen;
        readonly List<string> events = new List<string>();

        [SetUp]
        public void Begin()
        {
            FoundationFixture.Reset();
            race = new RecordingRace();
            RaceOverlayServices.Current = race;
            popups = new ScriptedPopups();
            RaceOverlayScreen.continueRunning = false;
            RaceOverlayScreen.lastInstruction = null;
            RaceOverlayScreen.instructionReceived = false;
            events.Clear();
            foreach (string name in new[] { RaceOverlayScreen.TapContinueEvent, RaceOverlayScreen.FadeFinishedEvent, RaceSession.RaceOverEvent })
            {
                string recorded = name;
                EventBus.AddListener(name, this, p => events.Add(recorded));
            }
            screen = objects.Make("overlay").AddComponent<RaceOverlayScreen>();
            screen.hintRoot = objects.Make("hint");
            screen.hintRoot.SetActive(false);
            screen.hintAccent = objects.Make("accent");
            screen.hintAccent.SetActive(false);
            screen.hudRoot = objects.Make("hud");
        }

        [TearDown]
        public void End()
        {
            objects.DestroyAll(true);
            ScreenPopups.Reset();
            RaceOverlayServices.Current = new RaceOverlayRaceServices();
            RaceOverlayScreen.continueRunning = false;
            RaceSession.isPausedGlobal = true;
            TouchQuery.TouchEnabled = true;
        }

        // Seconds of game time until the hint box closes, to one frame.
        float HintSeconds()
        {
            float start = Time.time;
            for (int i = 0; i < 200 && screen.hintRoot.activeSelf; ++i)
                LoopProbe.LoopRunFrames(1, Step);
            return Time.time - start;
        }

        [TestCase(null, 1.75f)]
        [TestCase(3.0f, 3.0f)]
        public void ATimedHintWaitsItsSecondsOrTheDefault(object seconds, float expected)
        {
            if (seconds == null)
                EventBus.Broadcast(RaceOverlayScreen.InstructionEvent, 80, "hint_key");
            else
                EventBus.Broadcast(RaceOverlayScreen.InstructionEvent, 80, "hint_key", seconds);
            Assert.IsTrue(screen.hintRoot.activeSelf);
            Assert.IsFalse(screen.hintAccent.activeSelf);
            Assert.AreEqual(expected, HintSeconds(), Step * 1.5f);
            Assert.IsTrue(RaceOverlayScreen.instructionReceived);
        }

        [Test]
        public void ATapHintStaysUntilTheTapThenAnnouncesIt()
        {
            EventBus.Broadcast(RaceOverlayScreen.InstructionEvent, 90, "tap_key");
            Assert.IsTrue(screen.hintAccent.activeSelf);
            LoopProbe.LoopRunFrames(200, Step);
            Assert.IsTrue(screen.hintRoot.activeSelf, "ten seconds on");
            CollectionAssert.IsEmpty(events);
            screen.OnTap();
            Frames.Run(3);
            CollectionAssert.AreEqual(new[] { RaceOverlayScreen.TapContinueEvent }, events);
            Assert.IsFalse(screen.hintRoot.activeSelf);
            Assert.IsFalse(screen.hintAccent.activeSelf);
        }

        [TestCase(80, true)]
        [TestCase(0, false)]
        public void AnInstructionWithoutKeyShowsNothingButIsStored(int command, bool stored)
        {
            EventBus.Broadcast(RaceOverlayScreen.InstructionEvent, command, string.Empty);
            Assert.IsFalse(screen.hintRoot.activeSelf);
            Assert.AreEqual(stored, RaceOverlayScreen.instructionReceived);
            if (stored)
                CollectionAssert.AreEqual(new object[] { command, string.Empty }, RaceOverlayScreen.lastInstruction);
        }

        [Test]
        public void TheScreenClosesTwoFramesAfterTheRaceAndNotWhileABannerMoves()
        {
            race.bannersBusy = true;
            EventBus.Broadcast(RaceOverlayScreen.RaceOverEvent, 0);
            Assert.IsFalse(screen.hudRoot.activeSelf);
            Frames.Run(10);
            Assert.IsTrue(screen.gameObject.activeSelf);
            race.bannersBusy = false;
            Frames.Run(1);
            Assert.IsFalse(screen.gameObject.activeSelf);

            RaceOverlayScreen second = objects.Make("second").AddComponent<RaceOverlayScreen>();
            second.OnRaceOver();
            Frames.Run(1);
            Assert.IsTrue(second.gameObject.activeSelf, "still inside the two frame ends");
            Frames.Run(2);
            Assert.IsFalse(second.gameObject.activeSelf);
        }

        [Test]
        public void WithoutCountedItemsNoOfferIsMadeAndTheRaceEndsAfterHalfASecond()
        {
            race.counted = 0;
            float start = Time.time;
            screen.OnCrash();
            Assert.IsTrue(RaceOverlayScreen.continueRunning);
            Assert.IsTrue(RaceSession.isPausedGlobal);
            Assert.IsTrue(Frames.RunUntil(() => !RaceOverlayScreen.continueRunning));
            Assert.AreEqual(0, popups.Count);
            Assert.AreEqual(1, race.calls.FindAll(c => c.StartsWith("leave")).Count);
            Assert.GreaterOrEqual(Time.time - start, 0.5f);
            CollectionAssert.Contains(events, RaceSession.RaceOverEvent);
            Assert.IsTrue(TouchQuery.TouchEnabled);
        }

        [Test]
        public void ADeclinedOfferWaitsFiveFramesBeforeTheRaceEnds()
        {
            screen.OnCrash();
            Assert.IsTrue(Frames.RunUntil(() => popups.Count == 1));
            Assert.IsInstanceOf<ContinueOfferPopupRequest>(popups.Last);
            screen.OnCrash();
            Frames.Run(1);
            Assert.AreEqual(1, popups.Count, "a second crash during the offer starts nothing");

            popups.Answer(2);
            int frames = 0;
            while (!race.calls.Exists(c => c.StartsWith("leave")) && frames < 20)
            {
                Frames.Run(1);
                ++frames;
            }
            Assert.AreEqual(5, frames, "five frame ends, the first in the frame the popup closes");
            Assert.IsTrue(RaceSession.isPausedGlobal, "left set for the race's own end");
        }

        [Test]
        public void AContinueCountsOnceAndHidesTheScreenAroundTheConfirmation()
        {
            var paid = new List<int>();
            EventBus.AddListener(RaceOverlayScreen.ContinuePaidEvent, this, p => paid.Add(p.Get<int>(0)));
            screen.OnCrash();
            Assert.IsTrue(Frames.RunUntil(() => popups.Count == 1));
            popups.Answer(1);
            Assert.IsTrue(Frames.RunUntil(() => popups.Count == 2));
            Assert.IsInstanceOf<ContinueConfirmedPopupRequest>(popups.Last);
            Assert.IsFalse(screen.gameObject.activeSelf, "hidden while the confirmation is up");
            Assert.IsFalse(RaceSession.isPausedGlobal);
            Assert.IsTrue(screen.hudRoot.activeSelf);
            popups.Answer(1);
            Assert.IsTrue(Frames.RunUntil(() => !RaceOverlayScreen.continueRunning));
            Assert.IsTrue(screen.gameObject.activeSelf);
            Assert.AreEqual(1, race.calls.FindAll(c => c == "continue counted").Count);
            CollectionAssert.AreEqual(new[] { "stop", "visible False", "continue counted", "visible True" }, race.calls);
            CollectionAssert.AreEqual(new[] { 7 }, paid);
        }

        [Test]
        public void ACoverRequestOfNoLengthCoversAtOnceAndAnnouncesIt()
        {
            screen.coverSprite = objects.Make("cover").AddComponent<ToolkitSprite>();
            screen.coverSprite.Color = new Color(1f, 1f, 1f, 0f);
            EventBus.Broadcast(RaceOverlayScreen.CoverRequestEvent, 0f);
            Assert.AreEqual(1f, screen.coverSprite.Color.a);
            CollectionAssert.AreEqual(new[] { RaceOverlayScreen.FadeFinishedEvent }, events);
        }

        [Test]
        public void WithoutACoverTheRequestedFadesAnnounceNothing()
        {
            EventBus.Broadcast(RaceOverlayScreen.CoverRequestEvent, 0.5f);
            EventBus.Broadcast(RaceOverlayScreen.UncoverRequestEvent, 0.5f);
            Frames.Run(60);
            CollectionAssert.IsEmpty(events);
        }

        [Test]
        public void AnUncoverFromFullCoverTakesFortyFourFramesAfterItsHold()
        {
            screen.coverSprite = objects.Make("cover").AddComponent<ToolkitSprite>();
            screen.coverSprite.gameObject.SetActive(false);
            EventBus.Broadcast(RaceOverlayScreen.UncoverRequestEvent, 0f);
            Assert.IsTrue(screen.coverSprite.gameObject.activeSelf);
            int frames = 0;
            while (!events.Contains(RaceOverlayScreen.FadeFinishedEvent) && frames < 100)
            {
                LoopProbe.LoopRunFrames(1, Step);
                ++frames;
            }
            Assert.AreEqual(44, frames, "44 steps of nine tenths from full cover");
            Assert.IsFalse(screen.coverSprite.gameObject.activeSelf);
        }

        // A cover asked for while the race goes on behind it (a tile-set
        // gate's) comes off once the race set-up that follows is done; the
        // race's own start and a race being quit leave the cover as it is.
        [TestCase(true, false, true)]
        [TestCase(false, false, false)]
        [TestCase(true, true, false)]
        public void ARequestedCoverComesOffOnceTheRaceIsSetUpAgain(bool requested, bool quitting, bool uncovers)
        {
            screen.coverSprite = objects.Make("cover").AddComponent<ToolkitSprite>();
            screen.coverSprite.Color = new Color(1f, 1f, 1f, 0f);
            screen.coverSprite.gameObject.SetActive(false);
            if (requested)
                EventBus.Broadcast(RaceOverlayScreen.CoverRequestEvent, 0f);
            screen.quitting = quitting;
            events.Clear();
            EventBus.Broadcast(RaceSessionEvents.LoadingFinished);
            Frames.Run(60);
            Assert.AreEqual(uncovers ? 1 : 0, events.FindAll(e => e == RaceOverlayScreen.FadeFinishedEvent).Count);
            Assert.AreEqual(requested && !uncovers ? 1f : 0f, screen.coverSprite.Color.a);
            Assert.AreEqual(requested && !uncovers, screen.coverSprite.gameObject.activeSelf);
            EventBus.Broadcast(RaceSessionEvents.LoadingFinished);
            Frames.Run(60);
            Assert.AreEqual(uncovers ? 1 : 0, events.FindAll(e => e == RaceOverlayScreen.FadeFinishedEvent).Count,
                            "a cover comes off once");
        }
    
        [Test]
        public void OneMissionBannerAtATimeAndOnlyForAnOpenMission()
        {
            screen.missionBanner = objects.Make("banner").AddComponent<SequencePlayerGroup>();
            screen.missionBanner.players.Add(RevealFixture.Player(objects, "banner player"));
            screen.RefreshMissionBanner();
            Assert.IsFalse(screen.bannerBusy, "no current mission");
            Assert.IsFalse(screen.missionBanner.gameObject.activeSelf);

            race.missionStatus = 0;
            screen.RefreshMissionBanner();
            Assert.IsTrue(screen.bannerBusy);
            EventBus.Broadcast(RaceOverlayScreen.MissionNewsEvent, "m2");
            float start = Time.time;
            while (screen.bannerBusy && Time.time - start < 5f)
                LoopProbe.LoopRunFrames(1, Step);
            float shown = Time.time - start;
            Assert.Greater(shown, 2f + 2 * RevealFixture.SequenceSeconds - Step);
            Assert.Less(shown, 3f, "one banner, not two");
        }

        [Test]
        public void EachAnnouncedHintIsAnnouncedOncePerRace()
        {
            var announced = new List<string>();
            EventBus.AddListener(RaceOverlayScreen.FirstBoostAnnouncedEvent, this, p => announced.Add("boost"));
            EventBus.AddListener(RaceOverlayScreen.FirstAbilityAnnouncedEvent, this, p => announced.Add("ability"));
            for (int i = 0; i < 2; ++i)
            {
                EventBus.Broadcast(RaceOverlayScreen.InstructionEvent, 60, "boost_key");
                EventBus.Broadcast(RaceOverlayScreen.InstructionEvent, 70, "ability_key");
            }
            CollectionAssert.AreEqual(new[] { "boost", "ability" }, announced);
            EventBus.Broadcast(RaceOverlayScreen.RaceControlsEvent);
            EventBus.Broadcast(RaceOverlayScreen.InstructionEvent, 60, "boost_key");
            CollectionAssert.AreEqual(new[] { "boost", "ability", "boost" }, announced, "a new race announces again");
        }

        [Test]
        public void TheRaceControlsGiveTouchBackAndComeInAFrameLater()
        {
            screen.controlsObject = objects.Make("controls");
            screen.controlsObject.SetActive(false);
            screen.raceDisplays[2] = objects.Make("display");
            screen.raceDisplays[2].SetActive(false);
            TouchQuery.TouchEnabled = false;
            EventBus.Broadcast(RaceOverlayScreen.RaceControlsEvent);
            Assert.IsTrue(TouchQuery.TouchEnabled);
            Assert.IsTrue(screen.controlsObject.activeSelf);
            Assert.IsTrue(screen.raceDisplays[2].activeSelf);
        }

        [TestCase(true)]
        [TestCase(false)]
        public void TheTimedFadesRunTheCoverOverTheirDuration(bool cover)
        {
            screen.coverSprite = objects.Make("cover").AddComponent<ToolkitSprite>();
            EventBus.Broadcast(cover ? RaceOverlayScreen.CoverEvent : RaceOverlayScreen.UncoverEvent, 0.5f);
            Assert.AreEqual(cover ? 0f : 1f, screen.coverSprite.Color.a);
            LoopProbe.LoopRunFrames(5, Step);
            Assert.AreEqual(0.5f, screen.coverSprite.Color.a, 0.11f);
            LoopProbe.LoopRunFrames(10, Step);
            Assert.AreEqual(cover ? 1f : 0f, screen.coverSprite.Color.a, 0.01f);
            Assert.AreEqual(cover, screen.coverSprite.gameObject.activeSelf);
            CollectionAssert.IsEmpty(events, "only the requested fades announce their end");
        }

        [Test]
        public void TheQuitCoversTheRaceThenReleasesAndLoadsTheMenu()
        {
            var covers = new List<float>();
            EventBus.AddListener(RaceOverlayScreen.CoverRequestEvent, this, p => covers.Add(p.Get<float>(0)));
            screen.quitting = true;
            bool finished = false;
            screen.StartCoroutine(Track(screen, screen.QuitRace(), () => finished = true));
            CollectionAssert.AreEqual(new[] { 0.5f }, covers);
            CollectionAssert.AreEqual(new[] { "unused" }, race.calls);
            LoopProbe.LoopRunFrames(30, Step);
            Assert.IsTrue(screen.quitting, "two seconds under the cover first");
            LoopProbe.LoopRunFrames(20, Step);
            Assert.IsTrue(finished);
            Assert.IsFalse(screen.quitting);
            CollectionAssert.AreEqual(new[] { "unused", "choices", "release", "menu" }, race.calls);
            EventBus.Broadcast(RaceOverlayScreen.InstructionEvent, 80, "late");
            Assert.IsFalse(RaceOverlayScreen.instructionReceived, "the screen no longer listens");
        }

        static IEnumerator Track(MonoBehaviour host, IEnumerator routine, System.Action done)
        {
            yield return host.StartCoroutine(routine);
            done();
        }
    }
}
