using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // The level's knock-out handler of a real loader and session: the
    // player's knock-out opens the continue panel once, a continue puts the
    // racer back on the road, and every other outcome ends the race placed.
    [TestFixture]
    public class KnockOutContinueTests : RaceTest
    {
        RaceSession session;
        AssetSetLoader loader;
        RacerController player;
        ScriptedPopups popups;
        EventLog log;

        [SetUp]
        public void Begin()
        {
            RaceServices.Flow = null;
            AssetSetLoader.runKind = 0;
            RaceSession.raceMode = 0;
            session = RaceSessionTests.MakeSession();
            session.speedTable = new[] { 20f };
            loader = RaceFixture.Make("loader").AddComponent<AssetSetLoader>();
            loader.continuePanel = RaceFixture.Make("continue panel prefab");
            player = RaceFixture.MakeRacer(RacerTags.PlayerTag, "player");
            player.stats.maxHealth = 2;
            player.stats.health = -1;
            SelectionController.activeCount = 0;
            popups = new ScriptedPopups();
            log = new EventLog(RacerController.RaceEndedPlaced, RacerController.RaceEndedFirst, RaceSession.RacingBegins,
                               EventDrivenBehaviour.OwnerInputEnabledEvent);
            loader.SetRaceRunning(true);
        }

        [TearDown]
        public void End()
        {
            ScreenPopups.Reset();
            AssetSetLoader.runKind = 2;
            SelectionController.activeCount = SelectionController.defaultActiveCount;
        }

        void KnockOutAndAnswer(int result)
        {
            loader.OnRacerKnockedOut(player.gameObject);
            Frames.Run(2);
            Assert.AreEqual(1, popups.Count, "the knock-out opens one panel");
            if (result > 0)
                popups.Answer(result);
            else
                popups.CloseWithoutAnswer();
            Frames.Run(3);
        }

        [Test]
        public void OnlyThePlayersKnockOutOfARunningRaceOpensTheLevelsContinuePanelOnce()
        {
            RacerController opponent = RaceFixture.MakeRacer(RacerTags.OpponentTag, "opponent");
            loader.OnRacerKnockedOut(opponent.gameObject);
            loader.OnRacerKnockedOut(null);
            Frames.Run(2);
            Assert.AreEqual(0, popups.Count, "a computer racer's knock-out offers nothing");

            loader.OnRacerKnockedOut(player.gameObject);
            loader.OnRacerKnockedOut(player.gameObject);
            Frames.Run(2);
            Assert.AreEqual(1, popups.Count, "one panel while it is open");
            var request = popups.Last as ContinuePanelRequest;
            Assert.IsNotNull(request, "the continue panel's request");
            request.Init();
            Assert.AreEqual(ContinuePanel.ScreenName, request.instanceName);
            Assert.AreEqual(ContinuePanelRequest.ResourcePath, request.resourcePath);
            GameObject made = request.Instantiate(Vector3.zero);
            RaceFixture.created.Add(made);
            Assert.AreEqual(ContinuePanel.ScreenName, made.name, "made from the level's prefab, not the resources");
        }

        [Test]
        public void AKnockOutAfterTheRaceEndedOffersNothing()
        {
            loader.SetRaceRunning(false);
            loader.OnRacerKnockedOut(player.gameObject);
            Frames.Run(2);
            Assert.AreEqual(0, popups.Count);
        }

        [Test]
        public void AContinuePutsTheRacerBackProtectedWithItsHealthAndSteering()
        {
            KnockOutAndAnswer(1);

            Assert.IsTrue(loader.RaceRunning, "the race goes on");
            Assert.AreEqual(0, log.Count(RacerController.RaceEndedPlaced));
            Assert.AreEqual(2, player.stats.health, "full health again");
            Assert.IsTrue(player.HasActiveInvulnerability(), "protected through the barrier it stopped at");
            EventPayload enabled = log.Of(EventDrivenBehaviour.OwnerInputEnabledEvent).Find(p => p.Get<GameObject>(0) == player.gameObject);
            Assert.IsNotNull(enabled, "the player's steering is switched on");
            Assert.IsTrue(enabled.Get<bool>(1));
            Assert.AreEqual(1, log.Count(RaceSession.RacingBegins), "racing begins again");

            loader.OnRacerKnockedOut(player.gameObject);
            Frames.Run(2);
            Assert.AreEqual(2, popups.Count, "a second knock-out offers again");
        }

        public static readonly object[] HoldCases =
        {
            new object[] { "continued", 1, true },
            new object[] { "declined", 2, false },
            new object[] { "closed without an answer", 0, false },
        };

        [TestCaseSource(nameof(HoldCases))]
        public void TheRaceHoldsWhileTheContinuePanelIsUpAndGoesOnFromThereWhateverTheAnswer(string name, int result,
                                                                                         bool runs)
        {
            RaceSession.isPausedGlobal = false;
            loader.OnRacerKnockedOut(player.gameObject);
            Frames.Run(2);
            Assert.IsTrue(RaceSession.isPausedGlobal, name + ": the racers wait under the panel");
            Assert.IsTrue(RaceServices.IsPaused, name + ": the racers' steps read the hold");
            Frames.Run(5);
            Assert.IsTrue(RaceSession.isPausedGlobal, name + ": held for as long as the panel is up");
            if (result > 0)
                popups.Answer(result);
            else
                popups.CloseWithoutAnswer();
            Frames.Run(3);
            Assert.IsFalse(RaceSession.isPausedGlobal, name + ": the race goes on, or to its placed end, from where it was");
            Assert.AreEqual(runs, loader.RaceRunning, name);
            Assert.AreEqual(runs ? 0 : 1, log.Count(RacerController.RaceEndedPlaced), name);
        }

        [Test]
        public void AKnockOutAfterAContinueOpensTheLevelsQuickContinueAtAPriceAskedForIt()
        {
            loader.quickContinuePanel = RaceFixture.Make("quick continue prefab");
            KnockOutAndAnswer(1);
            Assert.IsInstanceOf<ContinuePanelRequest>(popups.Last, "the first knock-out offers the continue panel");
            int counted = session.continuesUsed;

            loader.OnRacerKnockedOut(player.gameObject);
            Frames.Run(2);
            var request = popups.Last as QuickContinuePanelRequest;
            Assert.IsNotNull(request, "a knock-out after a continue offers the quick continue");
            Assert.AreEqual(counted + 1, session.continuesUsed, "its price is asked for before it opens");
            request.Init();
            Assert.AreEqual(QuickContinuePanelRequest.ScreenName, request.instanceName);
            GameObject made = request.Instantiate(Vector3.zero);
            RaceFixture.created.Add(made);
            Assert.AreEqual(QuickContinuePanelRequest.ScreenName, made.name, "made from the level's prefab, not the resources");

            popups.Answer(1);
            Frames.Run(3);
            Assert.IsTrue(loader.RaceRunning, "the quick continue's payment lets the race go on");
            Assert.AreEqual(2, log.Count(RaceSession.RacingBegins));
        }

        [Test]
        public void AQuickContinueDeclinedEndsTheRacePlaced()
        {
            loader.quickContinuePanel = RaceFixture.Make("quick continue prefab");
            KnockOutAndAnswer(1);
            loader.OnRacerKnockedOut(player.gameObject);
            Frames.Run(2);
            Assert.IsInstanceOf<QuickContinuePanelRequest>(popups.Last);
            popups.Answer(2);
            Frames.Run(3);
            Assert.AreEqual(1, log.Count(RacerController.RaceEndedPlaced), "the race ends once");
            Assert.IsFalse(loader.RaceRunning);
        }

        ContinueOfferScreen OfferScreenBehindTheQuickContinue()
        {
            loader.quickContinuePanel = RaceFixture.Make("quick continue prefab");
            GameObject prefab = RaceFixture.Make("offer screen prefab");
            prefab.AddComponent<ContinueOfferScreen>();
            loader.continueOfferScreen = prefab;
            loader.continueOfferParent = RaceFixture.Make("popups").transform;
            KnockOutAndAnswer(1);
            RaceSession.isPausedGlobal = false;
            loader.OnRacerKnockedOut(player.gameObject);
            Frames.Run(2);
            Assert.IsTrue(RaceSession.isPausedGlobal, "the screen holds the race");
            var shown = Object.FindObjectsOfType(typeof(ContinueOfferScreen));
            Assert.AreEqual(2, shown.Length, "the screen is laid out beside its prefab");
            var screen = (ContinueOfferScreen)(shown[0] == prefab.GetComponent<ContinueOfferScreen>() ? shown[1] : shown[0]);
            Assert.AreSame(loader.continueOfferParent, screen.transform.parent);
            Assert.AreEqual(loader.continueOfferDepth, screen.transform.localPosition.z);
            Assert.IsTrue(screen.gameObject.activeSelf);
            return screen;
        }

        [Test]
        public void APaidQuickContinueIsCountedBackInOnTheContinueOfferScreen()
        {
            ContinueOfferScreen screen = OfferScreenBehindTheQuickContinue();
            session.raceBegun = true;
            var ticks = new EventLog(ContinueOfferScreen.CountdownTickEvent);
            popups.Answer(1);
            LoopProbe.LoopRunFrames(20, 0.05f);
            Assert.AreEqual(1, log.Count(RaceSession.RacingBegins), "the countdown runs before the race goes on");
            Assert.IsTrue(screen != null, "the screen counts");
            Assert.IsTrue(RaceSession.isPausedGlobal, "the race holds while it counts");
            LoopProbe.LoopRunFrames(70, 0.05f);
            CollectionAssert.AreEqual(new[] { 3, 2, 1 }, ticks.Of(ContinueOfferScreen.CountdownTickEvent).ConvertAll(p => p.Get<int>(0)));
            Assert.AreEqual(2, log.Count(RaceSession.RacingBegins), "the race goes on after the countdown");
            Assert.IsTrue(loader.RaceRunning);
            Assert.IsFalse(RaceSession.isPausedGlobal, "the countdown lets the race go");
            Assert.IsTrue(screen == null, "the screen goes with the countdown");
        }

        [Test]
        public void AQuickContinueDeclinedTakesTheContinueOfferScreenDownAndEndsTheRacePlaced()
        {
            ContinueOfferScreen screen = OfferScreenBehindTheQuickContinue();
            popups.Answer(2);
            Frames.Run(3);
            Assert.IsTrue(screen == null, "the screen goes with the panel");
            Assert.IsFalse(RaceSession.isPausedGlobal, "the race goes as it was to its end");
            Assert.AreEqual(1, log.Count(RacerController.RaceEndedPlaced));
            Assert.AreEqual(1, log.Count(RaceSession.RacingBegins), "only the first continue let the race go on");
        }

        [Test]
        public void GivingTheRaceUpOnTheContinueOfferScreenLeavesTheRaceToItsRoutine()
        {
            ContinueOfferScreen screen = OfferScreenBehindTheQuickContinue();
            var switched = new System.Collections.Generic.List<string>();
            RaceExitServices.SwitchScene = (scene, first, second) => switched.Add(scene);
            MenuControllerServices controller = MenuControllerServices.Current;
            bool touches = TouchQuery.TouchEnabled;
            MenuControllerServices.Current = null;
            TouchQuery.TouchEnabled = true;
            try
            {
                screen.SendCommand((int)MenuCommand.EndRoutine, new string[0]);
                Frames.Run(2);
                Assert.IsTrue(screen.IsLeaving, "the button's command starts the screen's end routine");
                popups.CloseWithoutAnswer();
                LoopProbe.LoopRunFrames(40, 0.05f);
                Assert.AreEqual(0, log.Count(RacerController.RaceEndedPlaced), "the level does not end the race again");
                Assert.AreEqual(new[] { RaceSession.MenuSceneName }, switched, "the routine leads to the menu");
            }
            finally
            {
                RaceExitServices.Reset();
                MenuControllerServices.Current = controller;
                TouchQuery.TouchEnabled = touches;
            }
        }

        [Test]
        public void WithoutAQuickContinueEveryKnockOutOffersTheContinuePanel()
        {
            KnockOutAndAnswer(1);
            loader.OnRacerKnockedOut(player.gameObject);
            Frames.Run(2);
            Assert.AreEqual(2, popups.Count);
            Assert.IsInstanceOf<ContinuePanelRequest>(popups.Last);
        }

        public static readonly object[] EndCases =
        {
            new object[] { "declined", 2 },
            new object[] { "closed without an answer", 0 },
        };

        [TestCaseSource(nameof(EndCases))]
        public void AnyOtherOutcomeEndsTheRacePlacedBehindTheRacersStillRiding(string name, int result)
        {
            SelectionController roster = RaceFixture.Make("roster").AddComponent<SelectionController>();
            SelectionController.activeCount = 3;
            roster.Slots[0].racer = RaceFixture.MakeRacer(RacerTags.OpponentTag, "first").gameObject;
            roster.Slots[1].racer = RaceFixture.MakeRacer(RacerTags.OpponentTag, "second").gameObject;
            GameObject gone = RaceFixture.MakeRacer(RacerTags.OpponentTag, "gone").gameObject;
            roster.Slots[2].racer = gone;
            gone.SetActive(false);
            FinishLine line = RaceFixture.Make("finish").AddComponent<FinishLine>();
            GameObject over = RaceFixture.MakeRacer(RacerTags.OpponentTag, "over the line").gameObject;
            line.passedRacers.Add(over);
            PodiumLogic podium = RaceFixture.Make("podium").AddComponent<PodiumLogic>();
            for (int i = 0; i < 3; ++i)
                podium.spots.Add(RaceFixture.Make("spot " + i).transform);
            podium.startDelay = 0f;
            Frames.Run(1);
            var ending = new EventLog(RaceSession.EndWithReasonRequestEvent, RaceSession.RaceOverEvent);

            KnockOutAndAnswer(result);

            Assert.AreEqual(1, ending.Count(RaceSession.RaceOverEvent), name + ": the results follow at once");
            Assert.AreEqual(0, ending.Count(RaceSession.EndWithReasonRequestEvent), name + ": no podium's wait");
            Assert.AreEqual(1, log.Count(RacerController.RaceEndedPlaced), name + ": the race ends once");
            Assert.AreEqual(4, loader.finishPlace, name + ": behind the racer over the line and the two still riding");
            Assert.IsFalse(loader.RaceRunning, name);
            Assert.AreEqual(0, log.Count(RaceSession.RacingBegins), name + ": nothing resumes");
            CollectionAssert.AreEqual(new[] { over }, line.passedRacers, name + ": the line's own record is left alone");
            Assert.IsFalse(PodiumLogic.IsShowing, name + ": the player, fourth, is below the podium's three spots");
        }

        [Test]
        public void APlayerKnockedOutBehindFewRacersIsNotStoodOnThePodium()
        {
            SelectionController roster = RaceFixture.Make("roster").AddComponent<SelectionController>();
            SelectionController.activeCount = 1;
            roster.Slots[0].racer = RaceFixture.MakeRacer(RacerTags.OpponentTag, "only one").gameObject;
            PodiumLogic podium = RaceFixture.Make("podium").AddComponent<PodiumLogic>();
            for (int i = 0; i < 3; ++i)
                podium.spots.Add(RaceFixture.Make("spot " + i).transform);
            podium.startDelay = 0f;
            Frames.Run(1);
            var ending = new EventLog(PodiumLogic.PodiumStarted, RaceSession.RaceOverEvent);

            KnockOutAndAnswer(2);

            Assert.AreEqual(2, loader.finishPlace);
            Assert.IsFalse(PodiumLogic.IsShowing, "second, but knocked out: the results, not the podium");
            Assert.AreEqual(0, ending.Count(PodiumLogic.PodiumStarted));
            Assert.AreEqual(1, ending.Count(RaceSession.RaceOverEvent));
        }
    }
}
