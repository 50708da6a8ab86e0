using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // The track's mode service behind the launch screen: it takes the
    // screen's slot while it lives, and runs the screen's transition once
    // the special mode is ready.
    [TestFixture]
    public class ModeServiceTests : MissionTest
    {
        readonly object listener = new object();
        readonly List<object[]> transitions = new List<object[]>();

        [SetUp]
        public void Listen()
        {
            ModeLaunchScreen.modeService = null;
            transitions.Clear();
            EventBus.AddListener(MenuScreen.TransitionEvent, listener,
                                 p => transitions.Add(new object[] { p.Get<int>(0), p.Get<string>(1) }));
        }

        [TearDown]
        public void StopListening()
        {
            EventBus.RemoveListenersOf(listener);
            ModeLaunchScreen.modeService = null;
        }

        static bool Logged(string text)
        {
            for (int i = 0; i < LogProbe.LogEntryCount(); ++i)
                if (LogProbe.LogEntryMessage(i) == text)
                    return true;
            return false;
        }

        ModeService MakeService()
        {
            var service = objects.Make("modes").AddComponent<ModeService>();
            service.readyTarget = 4;
            service.readyArgument = "special";
            return service;
        }

        [Test]
        public void TheServiceFillsTheScreensSlotWhileItLives()
        {
            ModeService service = MakeService();
            Assert.AreSame(service, ModeLaunchScreen.modeService);
            Assert.AreSame(service, ModeService.Instance);

            Object.DestroyImmediate(service.gameObject);
            Assert.IsNull(ModeLaunchScreen.modeService);
            Assert.IsFalse(ModeService.Exists);
        }

        [Test]
        public void ATapOnTheLaunchScreenRunsItsTransitionOnceTheSpecialModeIsReady()
        {
            ModeService service = MakeService();
            var screen = objects.Make("launch").AddComponent<ModeLaunchScreen>();
            screen.launchButton = objects.Make("button").AddComponent<UIItem>();
            Frames.Run(1);
            screen.Show();

            screen.launchButton.Click();
            Assert.AreEqual(1, RaceSession.Settings.playMode.mode);
            Assert.IsTrue(service.IsPreparing);
            Assert.IsNotNull(service.StoredCallback);
            Assert.AreEqual(0, transitions.Count, "the transition waits for the mode");

            Frames.Run(1);
            Assert.AreEqual(1, transitions.Count);
            CollectionAssert.AreEqual(new object[] { 4, "special" }, transitions[0]);
            Frames.Run(3);
            Assert.AreEqual(1, transitions.Count, "the transition runs once");
            Assert.IsNull(service.StoredCallback);
            Assert.IsTrue(Logged("ModeService: mode 3 is ready"));
        }

        [Test]
        public void AnotherModeIsOnlyKeptAndNeverCallsBack()
        {
            ModeService service = MakeService();
            int calls = 0;
            Frames.Run(1);
            service.Prepare(2, (target, argument) => ++calls);
            Frames.Run(3);
            Assert.AreEqual(0, calls);
            Assert.IsFalse(service.IsPreparing);
            Assert.IsNotNull(service.StoredCallback, "the step is stored");

            // A later request for the special mode replaces it and runs.
            service.Prepare(ModeService.SpecialMode, (target, argument) => calls += 10);
            Frames.Run(1);
            Assert.AreEqual(10, calls);
        }
    }
}
