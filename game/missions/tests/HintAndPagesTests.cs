using System;
using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // The track's mode service as the launch screen uses it.
    public sealed class TestModeService : IModeService
    {
        public readonly List<int> modes = new List<int>();
        public readonly List<Action<int, object>> callbacks = new List<Action<int, object>>();

        public void Prepare(int mode, Action<int, object> callback)
        {
            modes.Add(mode);
            callbacks.Add(callback);
        }
    }

    [TestFixture]
    public class HintAndPagesTests : MissionTest
    {
        const string Templates = @"{ 'statistics': [ 'coins' ], 'templates': [
            { 'id': 'silent', 'stat': 'coins', 'target': 1, 'title': '', 'text_a': 'HintSideEvent', 'flag_a': 'yes',
              'flag_c': 'yes', 'value_c': 1, 'value_d': 2, 'value_e': 3, 'mode': 'Any' },
            { 'id': 'talk', 'stat': 'coins', 'target': 1, 'title': 'hint_text', 'flag_a': 'yes', 'flag_b': 'yes' },
            { 'id': 'point', 'stat': 'coins', 'target': 1, 'title': 'hint_text', 'flag_a': 'yes', 'flag_b': 'yes',
              'flag_c': 'yes', 'mode': 'Any' } ] }";

        readonly List<string> heard = new List<string>();
        readonly object listener = new object();
        bool pausedBefore;

        [SetUp]
        public void Listen()
        {
            heard.Clear();
            HintPresenter.hintShowing = false;
            pausedBefore = RaceSession.isPausedGlobal;
            RaceSession.isPausedGlobal = false;
            foreach (string name in new[] { "HintSideEvent", HintPresenter.HintPauseEvent, RaceSession.PauseEvent })
            {
                string recorded = name;
                EventBus.AddListener(name, listener, p => heard.Add(recorded));
            }
        }

        [TearDown]
        public void ClearFlags()
        {
            HintPresenter.hintShowing = false;
            RaceSession.isPausedGlobal = pausedBefore;
            ModeLaunchScreen.modeService = null;
            Tutorial.Current = null;
        }

        HintPresenter Presenter()
        {
            // Templates load while a tutorial runs.
            Tutorial.Current = new Tutorial();
            Load(Templates);
            GameObject root = objects.Make("hints");
            root.SetActive(false);
            var presenter = root.AddComponent<HintPresenter>();
            presenter.hintTarget = objects.Make("target").transform;
            presenter.pointer = objects.Make("pointer").AddComponent<HintPointer>();
            root.SetActive(true);
            return presenter;
        }

        [Test]
        public void AHintWithoutTextShowsNoBubbleButPausesBroadcastsAndPoints()
        {
            HintPresenter presenter = Presenter();
            GameObject anchorObject = objects.Make("anchor");
            anchorObject.AddComponent<CameraAnchor>().anchorPoint = CameraAnchor.Middle;
            EventBus.Broadcast(MissionEvents.ShowMissionHint, "silent");
            Assert.IsNull(presenter.bubble);
            Assert.IsNull(presenter.currentBubbleRequest);
            Assert.IsTrue(RaceSession.isPausedGlobal);
            CollectionAssert.AreEqual(new[] { "HintSideEvent" }, heard, "without a race session only the flag is set");
            Assert.AreSame(anchorObject.transform, presenter.pointer.transform.parent);
            Assert.AreEqual(new Vector3(1f, 2f, 3f), presenter.pointer.transform.localPosition);
            Assert.AreSame(presenter.hintTarget, presenter.pointer.request.target);
        }

        [Test]
        public void ASecondHintWhileABubbleShowsIsIgnored()
        {
            HintPresenter presenter = Presenter();
            HintPresenter.hintShowing = true;
            EventBus.Broadcast(MissionEvents.ShowMissionHint, "silent");
            Assert.IsFalse(RaceSession.isPausedGlobal);
            CollectionAssert.IsEmpty(heard);
            Assert.IsNull(presenter.pointer.request);
        }

        [Test]
        public void TheEndOfAResumingHintClearsThePauseFlag()
        {
            HintPresenter presenter = Presenter();
            presenter.bubble = objects.Make("bubble").AddComponent<HintBubble>();
            EventBus.Broadcast(MissionEvents.ShowMissionHint, "talk");
            Assert.IsTrue(HintPresenter.hintShowing);
            Assert.IsTrue(RaceSession.isPausedGlobal);
            EventBus.Broadcast(HintBubble.HintFinishedEvent, null, "other");
            Assert.IsTrue(RaceSession.isPausedGlobal, "another hint's end changes nothing");
            presenter.HideBubble();
            Assert.IsFalse(HintPresenter.hintShowing);
            Assert.IsFalse(RaceSession.isPausedGlobal);
        }

        [Test]
        public void ThePressOfTheBubblesContinueButtonEndsTheHintWithItsPointer()
        {
            HintPresenter presenter = Presenter();
            GameObject bubbleObject = objects.Make("bubble");
            bubbleObject.SetActive(false);
            var bubble = bubbleObject.AddComponent<HintBubble>();
            bubble.continueButton = objects.Make("continue");
            var press = bubble.continueButton.AddComponent<UIItem>();
            bubbleObject.SetActive(true);
            presenter.bubble = bubble;
            EventBus.Broadcast(MissionEvents.ShowMissionHint, "point");
            Assert.IsTrue(bubble.continueButton.activeSelf, "a mission hint's bubble offers its continue button");
            Assert.IsTrue(RaceSession.isPausedGlobal);
            Assert.IsNotNull(presenter.pointer.request);
            press.Click();
            Assert.IsFalse(HintPresenter.hintShowing);
            Assert.IsFalse(RaceSession.isPausedGlobal, "the press ends the hint, which resumes the race");
            Assert.IsTrue(presenter.pointer == null, "the hint's pointer goes with its bubble");
        }

        // In a race the pause is the session's own: the racers' steps and the
        // track's movers read its paused flag, its clock stops on its pause
        // event, and the hint's end lets all of them go on.
        [Test]
        public void APausingHintHoldsTheRunningRaceUntilItsEnd()
        {
            HintPresenter presenter = Presenter();
            presenter.bubble = objects.Make("bubble").AddComponent<HintBubble>();
            var session = objects.Make("session").AddComponent<RaceSession>();
            RaceSession.isPausedGlobal = false;
            session.racing = true;
            EventBus.Broadcast(MissionEvents.ShowMissionHint, "talk");
            CollectionAssert.AreEqual(new[] { HintPresenter.HintPauseEvent, RaceSession.PauseEvent }, heard);
            Assert.IsTrue(RaceServices.IsPaused, "every racer's fixed step holds");
            Assert.IsTrue(SceneRaceLink.Paused(), "the track's movers hold");
            Assert.IsFalse(session.racing, "the race clock stops");
            presenter.HideBubble();
            Assert.IsFalse(RaceServices.IsPaused);
            Assert.IsFalse(SceneRaceLink.Paused());
            Assert.IsTrue(session.racing);
        }

        // Every hint asks for its views again; a missing prefab is one line
        // for the presenter, and the hints go on without the view.
        [Test]
        public void AMissingViewPrefabIsNamedOnceWhateverTheNumberOfHints()
        {
            HintPresenter presenter = Presenter();
            var errors = new List<string>();
            LogProbe.LogStart();
            for (int i = 0; i < 3; ++i)
            {
                presenter.ShowBubble(new HintBubbleRequest { textKey = "hint_text" });
                presenter.SetBubbleButton(true);
                presenter.ShowPointerCopy(new HintPointerRequest());
            }
            EventBus.Broadcast(MissionEvents.ShowMissionHint, "talk");
            for (int i = 0; i < LogProbe.LogEntryCount(); ++i)
                if (LogProbe.LogEntryType(i) == 0)
                    errors.Add(LogProbe.LogEntryMessage(i));
            LogProbe.LogStop();
            Assert.AreEqual(2, errors.Count, string.Join("\n", errors.ToArray()));
            StringAssert.Contains(HintPresenter.BubblePrefabPath, errors[0]);
            StringAssert.Contains(HintPresenter.PointerPrefabPath, errors[1]);
            Assert.IsNull(presenter.bubble);
            Assert.IsTrue(RaceSession.isPausedGlobal, "the hint goes on without its bubble");
        }

        TapThroughPages Pages(params float[] durations)
        {
            GameObject root = objects.Make("pages");
            root.SetActive(false);
            var pages = root.AddComponent<TapThroughPages>();
            pages.tapControl = objects.Make("tap").AddComponent<UIItem>();
            pages.endObject = objects.Make("end");
            foreach (float duration in durations)
                pages.pages.Add(new PageEntry(duration, objects.Make("page")));
            root.SetActive(true);
            Frames.Run(1);
            return pages;
        }

        static List<bool> Visible(TapThroughPages pages)
        {
            return pages.pages.ConvertAll(p => p.page.activeSelf);
        }

        [Test]
        public void LeadingPagesWithoutDurationStartVisible()
        {
            TapThroughPages pages = Pages(0f, 0f, 2f, 3f);
            Assert.AreEqual(2, pages.index);
            CollectionAssert.AreEqual(new[] { true, true, false, false }, Visible(pages));
            Assert.AreEqual(5f, pages.totalDuration);
        }

        [Test]
        public void EachTapRevealsOneMorePageAndTheLastTapEndsTheSeries()
        {
            TapThroughPages pages = Pages(5f, 5f, 5f);
            pages.StartCoroutine(pages.AdvanceRoutine());
            Frames.Run(2);
            CollectionAssert.AreEqual(new[] { true, false, false }, Visible(pages));
            pages.tapControl.Click();
            Frames.Run(2);
            CollectionAssert.AreEqual(new[] { false, true, false }, Visible(pages));
            pages.tapControl.Click();
            Frames.Run(2);
            CollectionAssert.AreEqual(new[] { false, false, true }, Visible(pages));
            pages.tapControl.Click();
            Assert.IsTrue(pages.done);
            CollectionAssert.AreEqual(new[] { false, false, true }, Visible(pages));
            Assert.IsTrue(pages.endObject.activeSelf);
        }

        [Test]
        public void ShowingTheLaunchScreenTwiceLaunchesTwicePerTap()
        {
            var service = new TestModeService();
            ModeLaunchScreen.modeService = service;
            var screen = objects.Make("launch").AddComponent<ModeLaunchScreen>();
            screen.launchButton = objects.Make("button").AddComponent<UIItem>();
            screen.Show();
            screen.Show();
            screen.launchButton.Click();
            CollectionAssert.AreEqual(new[] { ModeLaunchScreen.SpecialMode, ModeLaunchScreen.SpecialMode }, service.modes);
            Assert.AreEqual(1, RaceSession.Settings.playMode.mode);

            object[] transition = null;
            EventBus.AddListener(MenuScreen.TransitionEvent, listener, p => transition = new object[] { p.Get<int>(0), p.Get<string>(1) });
            service.callbacks[0](7, "arg");
            CollectionAssert.AreEqual(new object[] { 7, "arg" }, transition);
        }
    }
}
