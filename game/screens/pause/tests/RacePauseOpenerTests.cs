using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // The pause key over a running race: the menu opens once, holds the
    // race by the paused flag alone, and goes when its resume releases the
    // race; a race that is held already, not running or that the player is
    // through is left alone.
    [TestFixture]
    public class RacePauseOpenerTests : RaceTest
    {
        RaceSession session;
        RacePauseOpener opener;
        GameObject prefab;
        Transform parent;

        [SetUp]
        public void Begin()
        {
            PauseMenuServices.Current = new TestPauseMenuServices { bannerLoaded = true, raceRunning = true };
            session = RaceSessionTests.MakeSession();
            session.racing = true;
            RaceSession.isPausedGlobal = false;
            prefab = RaceFixture.Make("pause menu prefab");
            prefab.SetActive(false);
            prefab.AddComponent<PauseMenuScreen>();
            parent = RaceFixture.Make("popups").transform;
            parent.position = new Vector3(5000f, -5000f, 0f);
            opener = RaceFixture.Make("opener").AddComponent<RacePauseOpener>();
            opener.pauseMenu = prefab;
            opener.parent = parent;
        }

        [TearDown]
        public void End()
        {
            RaceSession.StartReturnRoutine = RaceSession.ReturnToMenu;
            RaceSession.ShowScreen = null;
            PauseMenuServices.Current = null;
            RaceSession.isPausedGlobal = true;
            RaceFixture.Input.down.Clear();
        }

        void PressPause()
        {
            RaceFixture.Input.down.Add(KeyCode.Escape);
            Frames.Run(1);
            RaceFixture.Input.down.Clear();
            Frames.Run(1);
        }

        PauseMenuScreen ShownMenu()
        {
            PauseMenuScreen[] menus = Object.FindObjectsOfType<PauseMenuScreen>();
            PauseMenuScreen found = null;
            foreach (PauseMenuScreen menu in menus)
                if (menu.gameObject != prefab)
                    found = menu;
            return found;
        }

        [Test]
        public void ThePauseKeyHoldsTheRunningRaceUnderTheMenuUntilItsResumeReleasesIt()
        {
            Frames.Run(2);
            Assert.IsFalse(opener.IsOpen, "no menu without the key");
            PressPause();

            Assert.IsTrue(opener.IsOpen);
            Assert.IsTrue(RaceSession.isPausedGlobal, "the race is held");
            Assert.IsTrue(session.racing, "and still counts as running, so the resume gives the steering back");
            PauseMenuScreen menu = ShownMenu();
            Assert.IsNotNull(menu);
            Assert.IsTrue(menu.gameObject.activeInHierarchy, "shown");
            Assert.AreSame(parent, menu.transform.parent);
            Assert.AreEqual(parent.position, menu.transform.position);

            PressPause();
            Assert.AreSame(menu, ShownMenu(), "one menu at a time");

            menu.Transition(PauseMenuScreen.ReleaseCommand, PauseMenuScreen.RaceReleaseTarget);
            Frames.Run(1);
            Assert.IsFalse(opener.IsOpen);
            Assert.IsNull(ShownMenu(), "the menu is gone");
        }

        // The application going to the background or losing its focus
        // pauses as the key does; once the menu stands, another such pause
        // leaves it standing (only the key or the resume takes it away).
        [TestCase("pause")]
        [TestCase("focus")]
        public void LeavingTheApplicationOpensTheMenuOverTheRunningRace(string how)
        {
            System.Action leave = how == "pause"
                ? (System.Action)(() => opener.OnApplicationPause(true))
                : () => opener.OnApplicationFocus(false);
            System.Action back = how == "pause"
                ? (System.Action)(() => opener.OnApplicationPause(false))
                : () => opener.OnApplicationFocus(true);
            back();
            Frames.Run(2);
            Assert.IsFalse(opener.IsOpen, "coming back alone asks for nothing");

            leave();
            Frames.Run(1);
            back();
            Frames.Run(1);
            Assert.IsTrue(opener.IsOpen, "the menu waits on the return");
            Assert.IsTrue(RaceSession.isPausedGlobal);
            PauseMenuScreen menu = ShownMenu();

            leave();
            Frames.Run(1);
            back();
            Frames.Run(1);
            Assert.AreSame(menu, ShownMenu(), "the menu stays, one at a time");
            Assert.IsFalse(menu.resuming, "leaving again resumes nothing");
        }

        [Test]
        public void LeavingTheApplicationAfterTheFinishOpensNothing()
        {
            EventBus.Broadcast(RaceSession.RaceOverEvent, 0);
            opener.OnApplicationPause(true);
            Frames.Run(2);
            Assert.IsFalse(opener.IsOpen);
            Assert.IsFalse(RaceSession.isPausedGlobal);
        }

        // A pause asked for while a cover is over the race (a tile-set
        // gate's, here still lifting; the race start's fade) opens once the
        // cover is off, without another press: the menu never stands on a
        // dark screen, and the race rides on under the cover meanwhile.
        [TestCase("gate")]
        [TestCase("start")]
        public void APauseAskedForUnderACoverOpensOnceTheCoverIsOff(string cover)
        {
            System.Action lift;
            if (cover == "gate")
            {
                var overlay = RaceFixture.Make("overlay").AddComponent<RaceOverlayScreen>();
                overlay.coverSprite = RaceFixture.Make("cover").AddComponent<ToolkitSprite>();
                overlay.coverSprite.Color = new Color(1f, 1f, 1f, 0.4f);
                lift = () => overlay.coverSprite.gameObject.SetActive(false);
            }
            else
            {
                var fade = RaceFixture.Make("fade").AddComponent<FadeOverlay>();
                fade.state = 3;
                lift = () => fade.state = 0;
            }
            PressPause();
            Frames.Run(5);
            Assert.IsFalse(opener.IsOpen, "no menu over the cover");
            Assert.IsNull(ShownMenu());
            Assert.IsFalse(RaceSession.isPausedGlobal, "the race rides on under the cover");
            Assert.IsTrue(opener.IsWaitingForCover);

            lift();
            Frames.Run(1);
            Assert.IsTrue(opener.IsOpen, "the menu opens as the cover goes");
            Assert.IsTrue(RaceSession.isPausedGlobal);
            Assert.IsFalse(opener.IsWaitingForCover);
        }

        // A cover lifting off a race that stands behind it goes at once for
        // the menu; its fade still announces its end, once.
        [Test]
        public void APauseTakesALiftingCoverOffAtOnce()
        {
            var overlay = RaceFixture.Make("overlay").AddComponent<RaceOverlayScreen>();
            overlay.coverSprite = RaceFixture.Make("cover").AddComponent<ToolkitSprite>();
            int finished = 0;
            EventBus.AddListener(RaceSession.FadeFinishedEvent, this, p => ++finished);
            try
            {
                overlay.StartCoroutine(overlay.UncoverOnRequest(0f));
                Frames.Run(3);
                Assert.IsTrue(overlay.CoverLifting);
                Assert.Greater(overlay.coverSprite.Color.a, 0.5f, "the cover still darkens the race");

                PressPause();
                Assert.IsTrue(opener.IsOpen);
                Assert.IsFalse(overlay.coverSprite.gameObject.activeSelf, "the cover is off under the menu");
                Assert.AreEqual(0f, overlay.coverSprite.Color.a);
                Frames.Run(3);
                Assert.AreEqual(1, finished, "the fade's end announced once");
                Assert.IsFalse(overlay.CoverShown);
            }
            finally
            {
                EventBus.RemoveListenersOf(this);
            }
        }

        // The player through under the cover: the pause asked for is dropped.
        [Test]
        public void APauseWaitingForTheCoverIsDroppedWhenTheRaceEnds()
        {
            var fade = RaceFixture.Make("fade").AddComponent<FadeOverlay>();
            fade.state = 2;
            PressPause();
            EventBus.Broadcast(RaceSession.RaceOverEvent, 0);
            fade.state = 0;
            Frames.Run(2);
            Assert.IsFalse(opener.IsOpen);
            Assert.IsFalse(opener.IsWaitingForCover);
            Assert.IsFalse(RaceSession.isPausedGlobal);
        }

        // The key again starts the menu's own resume, once.
        [Test]
        public void ThePauseKeyAgainResumesTheRace()
        {
            PressPause();
            PauseMenuScreen menu = ShownMenu();
            Assert.IsFalse(menu.resuming);
            LogProbe.LogStart();
            try
            {
                PressPause();
                Assert.IsTrue(menu.resuming, "the resume's countdown runs");
                PressPause();
                Assert.AreEqual(1, FoundationFixture.Logged(3, RacePauseOpener.ResumedLog));
            }
            finally
            {
                LogProbe.LogStop();
            }
        }

        [Test]
        public void AnotherScreensTransitionLeavesTheMenuOpen()
        {
            PressPause();
            EventBus.Broadcast(MenuScreen.TransitionEvent, PauseMenuScreen.ReleaseCommand, "elsewhere");
            EventBus.Broadcast(MenuScreen.TransitionEvent, 2, PauseMenuScreen.RaceReleaseTarget);
            Frames.Run(1);
            Assert.IsTrue(opener.IsOpen);
        }

        [Test]
        public void TheMenuGoesWhenTheRaceIsOver()
        {
            PressPause();
            session.EndRace(PauseMenuScreen.QuitReason);
            Frames.Run(1);
            Assert.IsFalse(opener.IsOpen);
            Assert.IsNull(ShownMenu(), "the results are not covered");
        }

        // The game's answers: the accepted quit ends the race for the menu
        // level, whose end starts the return routine (not the results); the
        // retry leaves through the session's own way back to the menu.
        [Test]
        public void TheGamesQuitAndRetryReturnToTheMenu()
        {
            var calls = new List<string>();
            RaceSession.StartReturnRoutine = flag => calls.Add("return " + flag);
            RaceSession.ShowScreen = (number, argument) => calls.Add("screen " + number);
            System.Action<string, string[], bool, bool> loader = RaceSession.LoadLevel;
            RaceSession.LoadLevel = (level, extras, cover, uncover) => calls.Add("load " + level);
            try
            {
                new GamePauseMenuServices().LeaveRace(PauseMenuScreen.QuitReason);
                CollectionAssert.AreEqual(new[] { "return True" }, calls);
                Assert.IsFalse(session.racing, "the race is over");

                calls.Clear();
                new GamePauseMenuServices().QuitToMenu();
                Frames.Run(2);
                CollectionAssert.AreEqual(new[] { "load " + RaceSession.MenuSceneName }, calls);
            }
            finally
            {
                RaceSession.LoadLevel = loader;
            }
        }

        // A timed event's race left for the menu, by the quit or the
        // retry's way out, is no longer the event's: the next race does not
        // count for it.
        [TestCase("quit")]
        [TestCase("retry")]
        public void LeavingForTheMenuLeavesTheEventsRaceBehind(string way)
        {
            RaceSession.StartReturnRoutine = flag => { };
            RaceSession.ShowScreen = (number, argument) => { };
            System.Action<string, string[], bool, bool> loader = RaceSession.LoadLevel;
            RaceSession.LoadLevel = (level, extras, cover, uncover) => { };
            GameTimedEventServices.CurrentEventId = "winter_sprint";
            try
            {
                if (way == "quit")
                    new GamePauseMenuServices().LeaveRace(PauseMenuScreen.QuitReason);
                else
                    new GamePauseMenuServices().QuitToMenu();
                Frames.Run(2);
                Assert.AreEqual(string.Empty, GameTimedEventServices.CurrentEventId);
                // Only the retry asks the menu to race again.
                Assert.AreEqual(way == "retry", RaceLaunchServices.RetryPending);
            }
            finally
            {
                RaceSession.LoadLevel = loader;
                GameTimedEventServices.CurrentEventId = string.Empty;
                RaceLaunchServices.RetryPending = false;
            }
        }

        // Retrying the tutorial race of a catalogue race that names no stage
        // keeps the tutorial where it is; retrying a regular one ends it.
        [TestCase(true, 70)]
        [TestCase(false, Tutorial.FinalStage)]
        public void RetryingTheTutorialRaceKeepsTheTutorialRunning(bool tutorialRace, int expected)
        {
            ContentCatalog.Instance.LoadFromText(CatalogFixture.Text(new[] { new[] { "g" } },
                CatalogFixture.Def("d1", "g", "tutorialStage", "")), false);
            SaveManager.Data.currentDefinitionId = "d1";
            Tutorial.Current = new Tutorial { stage = 70 };
            Tutorial.TutorialRace = tutorialRace;
            try
            {
                new GamePauseMenuServices().ApplyRetryTutorialStage();
                Assert.AreEqual(expected, Tutorial.Current.stage);
            }
            finally
            {
                Tutorial.Clear();
            }
        }

        // The game's answer to whether the tutorial greys quit out: while it
        // runs also when the catalogue lacks the save's definition; once it
        // has ended, never.
        [TestCase(70, "missing", true)]
        [TestCase(Tutorial.FinalStage, "missing", false)]
        public void TheGameGreysQuitDuringTheTutorialAlsoWithoutItsDefinition(int stage, string definitionId, bool blocks)
        {
            ContentCatalog.Instance.LoadFromText(CatalogFixture.Text(new[] { new[] { "g" } },
                CatalogFixture.Def("d1", "g", "tutorialStage", "")), false);
            SaveManager.Data.currentDefinitionId = definitionId;
            Tutorial.Current = new Tutorial { stage = stage };
            try
            {
                Assert.AreEqual(blocks, new GamePauseMenuServices().TutorialBlocksQuit);
            }
            finally
            {
                Tutorial.Clear();
            }
        }

        // A level without the confirmation popup gets no request to wait on.
        [Test]
        public void WithoutItsPopupTheGameAsksNoQuitConfirmation()
        {
            LogProbe.LogStart();
            Assert.IsNull(new GamePauseMenuServices().QuitConfirmRequest());
            Assert.AreEqual(1, LogProbe.LogEntryCount());
            StringAssert.Contains("Popups/PopupKind29", LogProbe.LogEntryMessage(0));
            LogProbe.LogStop();
        }

        // The quit ends the race while it is held: the next race must not
        // start paused, and the menu sits behind the popups it opens.
        [Test]
        public void ARaceEndingUnderTheMenuLetsGoOfThePause()
        {
            RaceSession.StartReturnRoutine = flag => { };
            opener.depth = 150f;
            PressPause();
            Assert.AreEqual(parent.position + new Vector3(0f, 0f, 150f), ShownMenu().transform.position);
            session.EndRace(RaceSession.MenuSceneName);
            Frames.Run(1);
            Assert.IsFalse(opener.IsOpen);
            Assert.IsFalse(RaceSession.isPausedGlobal, "the pause ends with its race");

            session.racing = true;
            EventBus.Broadcast(RaceSession.RaceStarted);
            PressPause();
            Assert.IsTrue(RaceSession.isPausedGlobal);
            Object.DestroyImmediate(opener.gameObject);
            Assert.IsFalse(RaceSession.isPausedGlobal, "a level leaving under the menu takes the pause with it");
        }

        // The race's countdown takes the pause too: it stops under the menu,
        // and the resume's own count gives the race its go.
        [Test]
        public void ThePauseKeyDuringTheCountdownHoldsItUntilTheResumeGivesTheGo()
        {
            RaceFixture.Make("scheduler").AddComponent<CoroutineScheduler>();
            CountdownPanel countdown = RaceFixture.Make("countdown").AddComponent<CountdownPanel>();
            int goes = 0;
            EventBus.AddListener(CountdownPanel.GoEvent, countdown, p => ++goes);
            session.racing = false;
            RaceSession.isPausedGlobal = true;
            countdown.Open();
            Frames.Run(20);
            PressPause();
            Assert.IsTrue(opener.IsOpen, "the countdown pauses");
            Frames.Run(300);
            Assert.AreEqual(0, goes, "the race waits under the menu");
            Assert.IsTrue(RaceSession.isPausedGlobal);

            PressPause();
            Assert.IsTrue(Frames.RunUntil(() => goes == 1, 400), "the resume gives the go");
            Assert.IsFalse(RaceSession.isPausedGlobal);
            Frames.Run(1);
            Assert.IsFalse(opener.IsOpen, "and the menu goes");
            Frames.Run(300);
            Assert.AreEqual(1, goes, "once");
        }

        public static readonly object[] HeldCases =
        {
            new object[] { "held already", false, true },
            new object[] { "not running", true, false },
        };

        [TestCaseSource(nameof(HeldCases))]
        public void ARaceThatIsHeldOrNotRunningOpensNoMenu(string name, bool unpaused, bool racing)
        {
            RaceSession.isPausedGlobal = !unpaused;
            session.racing = racing;
            PressPause();
            Assert.IsFalse(opener.IsOpen, name);
            Assert.IsNull(ShownMenu(), name);
        }

        // Once the player is through, the podium and the results take no
        // pause, though the session may still count the race as running;
        // the race started again takes one.
        public static readonly object[] OverCases =
        {
            new object[] { "first over the line", RacerController.RaceEndedFirst, new object[0] },
            new object[] { "placed", RacerController.RaceEndedPlaced, new object[] { 3 } },
            new object[] { "the race over", RaceSession.RaceOverEvent, new object[0] },
        };

        [TestCaseSource(nameof(OverCases))]
        public void ARaceThePlayerIsThroughOpensNoMenuUntilItStartsAgain(string name, string ending, object[] arguments)
        {
            EventBus.Broadcast(ending, arguments);
            PressPause();
            Assert.IsFalse(opener.IsOpen, name);
            Assert.IsNull(ShownMenu(), name);
            Assert.IsFalse(RaceSession.isPausedGlobal, name);

            EventBus.Broadcast(RaceSession.RaceStarted);
            PressPause();
            Assert.IsTrue(opener.IsOpen, name + ", then started again");
        }

        [Test]
        public void AnOpenPopupKeepsTheMenuShut()
        {
            PopupManager popups = RaceFixture.Make("popup manager").AddComponent<PopupManager>();
            popups.entries.Add(new PopupEntry(RaceFixture.Make("panel"), Vector3.zero, false));
            PressPause();
            Assert.IsFalse(opener.IsOpen);
        }
    }
}
