using System.Collections;
using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    [TestFixture]
    public class ContinueOfferScreenTests : RaceTest
    {
        ContinueOfferScreen screen;
        string countdownShown;
        RaceSession session;
        ToolkitSprite overlay;
        GameObject extra;
        EventLog log;
        TestTrackLayout layout;
        TestGameplayRecorder recorder;
        readonly List<string> placement = new List<string>();
        readonly List<string> scenes = new List<string>();
        int tilesetLoads;

        [SetUp]
        public void Begin()
        {
            session = RaceSessionTests.MakeSession();
            recorder = new TestGameplayRecorder();
            GameplayRecording.Recorder = recorder;
            TilesetServices.Clear();
            layout = new TestTrackLayout();
            TilesetServices.Layout = layout;
            placement.Clear();
            scenes.Clear();
            tilesetLoads = 0;
            AdPlacementDisplay.Show = id => { placement.Add("show " + id); return true; };
            AdPlacementDisplay.Hide = id => placement.Add("hide " + id);
            RaceExitServices.SwitchScene = (scene, first, second) => scenes.Add(scene + " " + first + " " + second);
            RaceExitServices.LoadTileset = LoadTileset;
            BluetoothRaceLink.RaceSeed = 77;
            log = new EventLog(ContinueOfferScreen.CountdownTickEvent, ScreenFader.FadeFinishedEvent, MenuScreen.TransitionEvent,
                               RaceSession.ResumeEvent, ChargeMeter.PlayResumed, EventDrivenBehaviour.ObjectInputEnabledEvent,
                               ContinueOfferScreen.FinalScoreEvent, RaceSession.ResultsEvent, ChargeMeter.PlayPaused,
                               ContinueOfferScreen.LeaveEvent);

            screen = RaceFixture.Make("offer").AddComponent<ContinueOfferScreen>();
            screen.countdownLabel = RaceFixture.Make("countdown").AddComponent<TextLabel>();
            // What a text mesh beside the label would show.
            screen.countdownLabel.changed = label => countdownShown = label.text;
            overlay = RaceFixture.Make("overlay").AddComponent<ToolkitSprite>();
            overlay.Color = new Color(0f, 0f, 0f, 0f);
            screen.overlay = overlay;
            extra = RaceFixture.Make("extra");
            screen.extraObjects.Add(extra);
            screen.infoButton = RaceFixture.Make("info").AddComponent<UIItem>();
        }

        [TearDown]
        public void End()
        {
            AdPlacementDisplay.Reset();
            RaceExitServices.Reset();
            TilesetServices.Clear();
            GameplayRecording.Recorder = new NoGameplayRecorder();
            BluetoothRaceLink.RaceSeed = -1;
        }

        IEnumerator LoadTileset()
        {
            yield return null;
            ++tilesetLoads;
        }

        [Test]
        public void ShowingTwiceListensForTheRaceEndOnceAndShowsThePlacement()
        {
            screen.Open();
            screen.Show();
            screen.Show();
            LoopProbe.LoopRunFrames(2, 0.02f);
            Assert.AreNotEqual(ContinueOfferScreen.CountdownKey, screen.countdownLabel.text, "a text, never its key");
            Assert.IsTrue(extra.activeSelf);
            Assert.AreEqual(new[] { "show " + ContinueOfferScreen.PlacementId, "show " + ContinueOfferScreen.PlacementId }, placement);

            EventBus.Broadcast(ContinueOfferScreen.RaceFinishedEvent, 0.5f);
            LoopProbe.LoopRunFrames(40, 0.05f);
            Assert.AreEqual(1, log.Count(ScreenFader.FadeFinishedEvent), "one fade however often shown");
            Assert.AreEqual(1f, overlay.Color.a);
        }

        [Test]
        public void OpeningShowsTheCountdownKeysTextInThePlayersLanguageOrKeepsTheLabelsOwn()
        {
            try
            {
                GameUtility.SetPrefString("strings_en", "{\"" + ContinueOfferScreen.CountdownKey + "\": \"Ready?\"}");
                GameUtility.SetPrefString("strings_de", "{\"" + ContinueOfferScreen.CountdownKey + "\": \"Bereit?\"}");
                LocalizationStringTable.Instance.LoadLanguage("de");
                screen.Open();
                Assert.AreEqual("Bereit?", screen.countdownLabel.text);
                Assert.AreEqual("Bereit?", countdownShown, "the label shows it");

                GameUtility.SetPrefString("strings_en", "{}");
                LocalizationStringTable.Instance.LoadLanguage("en");
                screen.countdownLabel.text = "Get set";
                screen.Open();
                Assert.AreEqual("Get set", screen.countdownLabel.text, "without the key in the table the label keeps its text");
            }
            finally
            {
                GameUtility.SetPrefString("strings_en", "{}");
                PlayerPrefs.DeleteKey("strings_de");
                LocalizationStringTable.Instance.LoadLanguage("en");
            }
        }

        [Test]
        public void AnInactiveScreenStartsNoFade()
        {
            screen.Show();
            screen.gameObject.SetActive(false);
            EventBus.Broadcast(ContinueOfferScreen.RaceFinishedEvent, 0.5f);
            LoopProbe.LoopRunFrames(20, 0.05f);
            Assert.AreEqual(0, log.Count(ScreenFader.FadeFinishedEvent));
            Assert.AreEqual(0f, overlay.Color.a);
        }

        [Test]
        public void TheResumeCountsThreeTwoOneAndResumesAtZero()
        {
            session.raceBegun = true;
            var player = RaceFixture.Make("player");
            RaceSession.PlayerObject = player;
            IEnumerator routine = screen.ResumeRoutine();
            screen.StartCoroutine(routine);
            LoopProbe.LoopRunFrames(1, 0.05f);
            Assert.IsFalse(extra.activeSelf);
            Assert.AreEqual("hide " + ContinueOfferScreen.PlacementId, placement[0]);
            LoopProbe.LoopRunFrames(54, 0.05f);
            Assert.IsTrue(RaceSession.isPausedGlobal, "still counting at 1 s left");
            Assert.AreEqual("1", screen.countdownLabel.text);
            LoopProbe.LoopRunFrames(10, 0.05f);
            Assert.IsFalse(RaceSession.isPausedGlobal);

            CollectionAssert.AreEqual(new[] { 3, 2, 1 }, log.Of(ContinueOfferScreen.CountdownTickEvent).ConvertAll(p => p.Get<int>(0)));
            List<EventPayload> transitions = log.Of(MenuScreen.TransitionEvent);
            Assert.AreEqual(2, transitions.Count);
            Assert.AreSame(ScreenFader.LeaveArguments, transitions[0].Get<object>(1));
            Assert.AreSame(ContinueOfferScreen.ResumeArguments, transitions[1].Get<object>(1));
            Assert.AreEqual(1, log.Count(RaceSession.ResumeEvent));
            Assert.AreEqual(1, log.Count(ChargeMeter.PlayResumed));
            EventPayload enabled = log.Of(EventDrivenBehaviour.ObjectInputEnabledEvent)[0];
            Assert.AreSame(player, enabled.Get<GameObject>(0));
            Assert.IsTrue(enabled.Get<bool>(1));
        }

        [Test]
        public void ResumingBeforeTheRaceBeganOnlyLeavesTheScreen()
        {
            Assert.IsTrue(FoundationFixture.RunToEnd(screen.ResumeRoutine()));
            Assert.IsFalse(RaceSession.isPausedGlobal);
            Assert.AreEqual(1, log.Count(MenuScreen.TransitionEvent));
            Assert.AreEqual(0, log.Count(RaceSession.ResumeEvent));
        }

        [Test]
        public void EndingLeavesTheRaceForTheMenu()
        {
            session.raceBegun = true;
            Assert.IsTrue(FoundationFixture.RunToEnd(screen.EndRoutine()));
            Assert.AreEqual("hide " + ContinueOfferScreen.PlacementId, placement[0]);
            Assert.AreEqual(1, log.Count(ContinueOfferScreen.FinalScoreEvent));
            Assert.AreEqual(5, log.Of(RaceSession.ResultsEvent)[0].Count);
            Assert.AreEqual(ContinueOfferScreen.GivenUpResult, RaceState.resultKey);
            Assert.AreEqual(-1, BluetoothRaceLink.RaceSeed);
            Assert.AreEqual(1f, overlay.Color.a, "faded in before leaving");
            Assert.AreEqual(1, log.Count(ChargeMeter.PlayPaused));
            CollectionAssert.AreEqual(new[] { "clear" }, layout.calls);
            Assert.IsFalse(session.raceBegun);
            Assert.AreEqual(1, tilesetLoads);
            CollectionAssert.AreEqual(new[] { ContinueOfferScreen.EndSceneName + " True False" }, scenes);
        }

        // A timed event's race given up for the menu: the next race is no event's.
        [TestCase("end")]
        [TestCase("notice")]
        public void LeavingDropsTheEventTheRaceWasFor(string way)
        {
            GameTimedEventServices.CurrentEventId = "winter_sprint";
            try
            {
                Assert.IsTrue(FoundationFixture.RunToEnd(way == "end" ? screen.EndRoutine() : screen.NoticeThenEndRoutine()));
                Assert.AreEqual(string.Empty, GameTimedEventServices.CurrentEventId);
            }
            finally
            {
                GameTimedEventServices.CurrentEventId = string.Empty;
            }
        }

        // Resume and end started together: the race is left once and never resumed.
        [Test]
        public void OnlyTheFirstWayOnRuns()
        {
            session.raceBegun = true;
            Assert.IsTrue(FoundationFixture.RunToEnd(screen.EndRoutine()));
            Assert.IsTrue(FoundationFixture.RunToEnd(screen.ResumeRoutine()));
            Assert.IsTrue(FoundationFixture.RunToEnd(screen.NoticeThenEndRoutine()));
            Assert.AreEqual(1, scenes.Count);
            Assert.AreEqual(0, log.Count(ContinueOfferScreen.CountdownTickEvent));
            Assert.AreEqual(0, log.Count(RaceSession.ResumeEvent));
            Assert.IsTrue(RaceSession.isPausedGlobal);
        }

        [Test]
        public void TheNoticeEndClosesTheRecordingAndShowsThePlacementAfterLeaving()
        {
            Assert.IsTrue(FoundationFixture.RunToEnd(screen.NoticeThenEndRoutine()));
            CollectionAssert.AreEqual(new[] { "finish" }, recorder.calls);
            Assert.AreSame(screen.gameObject, log.Of(ContinueOfferScreen.LeaveEvent)[0].Get<GameObject>(0));
            CollectionAssert.AreEqual(new[] { ContinueOfferScreen.NoticeEndSceneName + " True False" }, scenes);
            Assert.AreEqual(RaceSession.MenuSceneName, ContinueOfferScreen.NoticeEndSceneName, "a scene the game has: the menu");
            CollectionAssert.AreEqual(new[] { "hide " + ContinueOfferScreen.PlacementId, "show " + ContinueOfferScreen.PlacementId },
                                      placement);
        }

        [Test]
        public void ANoticeNotConfirmedLeavesTheRaceAloneAndOnlyShowsThePlacementAgain()
        {
            RaceFixture.Make("popups").AddComponent<PopupManager>();
            LogProbe.LogStart();
            Assert.IsTrue(FoundationFixture.RunToEnd(screen.NoticeThenEndRoutine()));
            LogProbe.LogStop();
            CollectionAssert.IsEmpty(recorder.calls);
            Assert.AreEqual(0, log.Count(ContinueOfferScreen.LeaveEvent));
            CollectionAssert.IsEmpty(scenes);
            CollectionAssert.AreEqual(new[] { "show " + ContinueOfferScreen.PlacementId }, placement);
            Assert.IsTrue(FoundationFixture.RunToEnd(screen.EndRoutine()) && scenes.Count == 1, "another way on still works");
        }

        [Test]
        public void DestroyingHidesThePlacementAndDropsTheInfoTap()
        {
            LoopProbe.LoopRunFrames(1, 0.02f);
            Assert.IsNotNull(screen.infoButton.onClick);
            Object.DestroyImmediate(screen.gameObject);
            Assert.IsNull(screen.infoButton.onClick);
            CollectionAssert.AreEqual(new[] { "hide " + ContinueOfferScreen.PlacementId }, placement);
            EventBus.Broadcast(ContinueOfferScreen.ShowAdEvent);
            Assert.AreEqual(1, placement.Count, "no listener left behind");
        }

        // The placement makes way for the information popup and comes back,
        // unless the screen has started to leave meanwhile.
        [Test]
        public void TheInfoTapHidesThePlacementAroundThePopup()
        {
            LoopProbe.LoopRunFrames(1, 0.02f);
            screen.infoButton.Click();
            LoopProbe.LoopRunFrames(1, 0.02f);
            string id = ContinueOfferScreen.PlacementId;
            CollectionAssert.AreEqual(new[] { "hide " + id, "show " + id }, placement);

            placement.Clear();
            Assert.IsTrue(FoundationFixture.RunToEnd(screen.EndRoutine()));
            placement.Clear();
            screen.infoButton.Click();
            LoopProbe.LoopRunFrames(1, 0.02f);
            CollectionAssert.AreEqual(new[] { "hide " + id }, placement);
        }

        [TestCase(1024, 768, 431f, 214f)]
        [TestCase(640, 1136, 638f, 316f)]
        public void TheAdAreaIsAStripInWholePixels(int width, int height, float y, float stripHeight)
        {
            Rect area = ContinueOfferScreen.ComputeAdArea(width, height);
            Assert.AreEqual(new Rect(0f, y, width, stripHeight), area);
        }
    }
}
