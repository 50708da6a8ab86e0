using System;
using System.Collections;
using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    [TestFixture]
    public class LoaderTests
    {
        // A load step that notes its runs and answers from a script of
        // outcomes, one per run (the last repeats).
        sealed class ScriptedStep : ILoadable
        {
            // SucceedAtOnce: ends in its first run, as most steps do.
            public enum Outcome { Succeed, Fail, Throw, SucceedAtOnce }

            readonly string name;
            readonly List<string> trace;
            readonly Outcome[] outcomes;
            LoadResponse response;
            public int runs;
            public int startFrame;

            public ScriptedStep(string name, List<string> trace, params Outcome[] outcomes)
            {
                this.name = name;
                this.trace = trace;
                this.outcomes = outcomes.Length > 0 ? outcomes : new[] { Outcome.Succeed };
            }

            public IEnumerator LoadRoutine()
            {
                Outcome outcome = outcomes[Math.Min(runs, outcomes.Length - 1)];
                ++runs;
                startFrame = Time.frameCount;
                trace.Add(name + " start");
                if (outcome == Outcome.SucceedAtOnce)
                {
                    SetLoadResponse(true, true, string.Empty);
                    yield break;
                }
                yield return null;
                if (outcome == Outcome.Throw)
                    throw new InvalidOperationException(name + " broke");
                trace.Add(name + " end");
                if (outcome == Outcome.Succeed)
                    SetLoadResponse(true, true, string.Empty);
                else
                    SetLoadResponse(true, false, name + " could not load");
            }

            public LoadResponse GetLoadResponse()
            {
                return response;
            }

            public void SetLoadResponse(bool done, bool succeeded, string message)
            {
                response = new LoadResponse(done, succeeded, message);
            }
        }

        readonly List<string> trace = new List<string>();
        readonly List<string> alerts = new List<string>();
        Func<int> savedGeneration;
        Action<int> savedSleep;
        int sleepTimeout = -1;
        SystemServices.AlertFunction savedAlert;
        GameObject persistent;
        Loader loader;

        [SetUp]
        public void Begin()
        {
            FoundationFixture.Reset();
            LogProbe.LogStart();
            trace.Clear();
            alerts.Clear();
            Loader.ResetLoadState();
            LoadStepOrder.Clear();
            LoadFollowUps.Clear();
            savedGeneration = DeviceFacts.Generation;
            savedAlert = SystemServices.DisplayAlert;
            savedSleep = DeviceFacts.SetSleepTimeout;
            DeviceFacts.Generation = () => 11;
            DeviceFacts.SetSleepTimeout = seconds => sleepTimeout = seconds;
            SystemServices.DisplayAlert = (title, message, button) => alerts.Add(title + "|" + message + "|" + button);
            LocalizationStringTable.Instance.SetLoadResponse(true, true, string.Empty);
            new GameObject("scheduler").AddComponent<CoroutineScheduler>();
            persistent = new GameObject("Persistent");
            loader = persistent.AddComponent<Loader>();
            loader.failedStepDelay = 0.1f;
        }

        [TearDown]
        public void End()
        {
            LogProbe.LogStop();
            OrvexEngine.Object.Destroy(persistent);
            if (CoroutineScheduler.Exists)
                OrvexEngine.Object.Destroy(CoroutineScheduler.Instance.gameObject);
            Frames.Run(1);
            LoadStepOrder.ResetToDefaults();
            LoadFollowUps.ResetToDefaults();
            DeviceFacts.Generation = savedGeneration;
            DeviceFacts.SetSleepTimeout = savedSleep;
            SystemServices.DisplayAlert = savedAlert;
            Loader.ResetLoadState();
            LoaderServices.AdsLoggedIn = null;
            LoaderServices.AdsLoginPending = null;
            LoaderServices.WorldReady = null;
            LoaderServices.FrontEndLoad = null;
            LoaderServices.StartCloudServices = null;
            LoaderServices.AuthenticateLocalPlayer = null;
            LoaderServices.TwitterHasAccountAccess = null;
            LoaderServices.TwitterCheckFriends = null;
            LoaderServices.ProgressAccepts = null;
            LoaderServices.ApplyProgress = null;
        }

        ScriptedStep[] UseSteps(params ScriptedStep[] steps)
        {
            for (int i = 0; i < steps.Length; ++i)
            {
                ScriptedStep step = steps[i];
                LoadStepOrder.Set(i + 1, () => step);
            }
            return steps;
        }

        ScriptedStep Step(string name, params ScriptedStep.Outcome[] outcomes)
        {
            return new ScriptedStep(name, trace, outcomes);
        }

        [Test]
        public void StepsRunOneAfterAnotherInListOrderAndTheGameIsLoadedOnce()
        {
            UseSteps(Step("text store"), Step("strings"), Step("config"), Step("save"));
            int loadedEvents = 0;
            EventBus.AddListener(Loader.LoadedEventName, this, p => ++loadedEvents);
            Assert.IsTrue(Frames.RunUntil(() => Loader.IsLoaded));
            CollectionAssert.AreEqual(new[] { "text store start", "text store end", "strings start", "strings end",
                                              "config start", "config end", "save start", "save end" }, trace);
            Assert.AreEqual(1, loadedEvents);
            Assert.AreEqual(1, PlayerPrefs.GetInt(Loader.LaunchCountKey, 0));
            Assert.AreEqual(1f, loader.Progress);
            Assert.IsFalse(loader.IsBusy);
            Assert.AreEqual(0, sleepTimeout, "the screen may still sleep");
            Assert.AreEqual(0, FoundationFixture.Logged(0, "the start level is reloaded"));
        }

        [Test]
        public void AFailedStepEndsThePassAndTheStartLevelReloadsAfterTheDelay()
        {
            loader.failedStepDelay = 5.0f;
            var startScene = new GameObject(loader.secondaryObjectName);
            ScriptedStep[] steps = UseSteps(Step("one"), Step("two"),
                                            Step("three", ScriptedStep.Outcome.Fail, ScriptedStep.Outcome.Succeed),
                                            Step("four"));
            Assert.IsTrue(Frames.RunUntil(() => trace.Contains("three end")));
            float failedAt = Time.time;
            Assert.IsTrue(Frames.RunUntil(() => steps[0].runs == 2, 400));
            Assert.GreaterOrEqual(Time.time - failedAt, 5.0f, "the pass started again before the delay");
            Assert.AreEqual(0, steps[3].runs, "the fourth step ran in the failed pass");
            // The test host has no start level to load; the reload shows in
            // the start scene's object it removes first.
            Assert.IsTrue(startScene == null, "the reload did not run");
            Assert.AreEqual(1, FoundationFixture.Logged(0, "couldn't be loaded"), "no reload of the start level was asked");
            Assert.IsTrue(loader != null, "the loader did not survive the reload");
            Assert.IsTrue(Frames.RunUntil(() => Loader.IsLoaded));
            CollectionAssert.AreEqual(new[] { 2, 2, 2, 1 }, Array.ConvertAll(steps, s => s.runs));
            Assert.AreEqual(1, FoundationFixture.Logged(0, "step ScriptedStep failed"));
        }

        [Test]
        public void AStepThatFailsTwiceRunsThreeTimesAndProgressReachesOneAfterTheThird()
        {
            ScriptedStep[] steps = UseSteps(Step("first"),
                                            Step("flaky", ScriptedStep.Outcome.Fail, ScriptedStep.Outcome.Fail,
                                                 ScriptedStep.Outcome.Succeed));
            var progressBeforeLast = new List<float>();
            Assert.IsTrue(Frames.RunUntil(() =>
            {
                if (steps[1].runs < 3)
                    progressBeforeLast.Add(loader.Progress);
                return Loader.IsLoaded;
            }));
            Assert.AreEqual(3, steps[1].runs);
            Assert.AreEqual(2, FoundationFixture.Logged(0, "step ScriptedStep failed"), "two retry waits");
            Assert.Less(progressBeforeLast.Count > 0 ? Max(progressBeforeLast) : 0f, 1f);
            Assert.AreEqual(1f, loader.Progress);
        }

        // Steps that end at once cost the pass no frame of their own: each
        // waits only for the unload of unused assets before it.
        [Test]
        public void StepsThatEndAtOnceRunAFrameApart()
        {
            ScriptedStep[] steps = UseSteps(Step("a", ScriptedStep.Outcome.SucceedAtOnce),
                                            Step("b", ScriptedStep.Outcome.SucceedAtOnce),
                                            Step("c", ScriptedStep.Outcome.SucceedAtOnce),
                                            Step("d", ScriptedStep.Outcome.SucceedAtOnce));
            Assert.IsTrue(Frames.RunUntil(() => Loader.IsLoaded));
            int[] frames = Array.ConvertAll(steps, step => step.startFrame);
            for (int i = 1; i < frames.Length; ++i)
                Assert.AreEqual(1, frames[i] - frames[i - 1], "the steps started on frames " +
                    string.Join(", ", Array.ConvertAll(frames, f => f.ToString())));
        }

        static float Max(List<float> values)
        {
            float max = float.MinValue;
            foreach (float v in values)
                max = Math.Max(max, v);
            return max;
        }

        [Test]
        public void AStepThatThrowsCountsAsFailedAndIsRunAgain()
        {
            ScriptedStep[] steps = UseSteps(Step("thrower", ScriptedStep.Outcome.Throw, ScriptedStep.Outcome.Succeed));
            Assert.IsTrue(Frames.RunUntil(() => Loader.IsLoaded), "the loader waits for a step that threw");
            Assert.AreEqual(2, steps[0].runs);
            Assert.AreEqual(1, FoundationFixture.Logged(0, "step ScriptedStep failed: thrower broke"));
        }

        [Test]
        public void AnOldDeviceIsWarnedOnEveryPass()
        {
            DeviceFacts.Generation = () => 8;
            UseSteps(Step("flaky", ScriptedStep.Outcome.Fail, ScriptedStep.Outcome.Fail, ScriptedStep.Outcome.Succeed));
            Assert.IsTrue(Frames.RunUntil(() => Loader.IsLoaded));
            Assert.AreEqual(3, alerts.Count, "two failed passes and the one that completes");
        }

        // Notes each text it renders (the managed tests have no text meshes, so
        // the fonts and sizes are the scene's to show).
        sealed class NotingText : LocalizedTextMesh
        {
            public readonly List<string> rendered = new List<string>();

            public override void Refresh()
            {
                base.Refresh();
                if (!string.IsNullOrEmpty(key))
                    rendered.Add(key);
            }
        }

        [Test]
        public void EachWarmUpFontRendersTheLoadingTextOnceAndTheTextIsClearedAfter()
        {
            var label = new GameObject("loading");
            NotingText text = label.AddComponent<NotingText>();
            loader.warmUpFonts = new Font[] { null, null, null };
            loader.loadingText = text;
            UseSteps(Step("only"));
            Assert.IsTrue(Frames.RunUntil(() => Loader.IsLoaded));
            CollectionAssert.AreEqual(new[] { Loader.LoadingTextKey, Loader.LoadingTextKey, Loader.LoadingTextKey }, text.rendered);
            Assert.AreEqual(string.Empty, text.Key);
            OrvexEngine.Object.Destroy(label);
        }

        [Test]
        public void WithoutALoadingTextNoFontIsWarmedAndTheStartGoesOn()
        {
            loader.warmUpFonts = new Font[] { null };
            UseSteps(Step("only"));
            Assert.IsTrue(Frames.RunUntil(() => Loader.IsLoaded));
            Assert.AreEqual(0, FoundationFixture.Logged(0, ""), "an error");
        }

        [Test]
        public void RestartWhileBusyDoesNothing()
        {
            UseSteps(Step("slow"));
            Frames.Run(1);
            Assert.IsTrue(loader.IsBusy);
            loader.Restart();
            Assert.IsFalse(loader.reloading);
            Assert.IsTrue(Frames.RunUntil(() => Loader.IsLoaded));
            Assert.AreEqual(0, FoundationFixture.Logged(0, "the start level is reloaded"));
            Assert.AreEqual(1, trace.FindAll(t => t == "slow start").Count);
        }

        [Test]
        public void FollowUpsAreQueuedOnTheirChannelsAfterTheSteps()
        {
            UseSteps(Step("only"));
            LoadFollowUps.Set(LoadFollowUps.Prices, LoadFollowUps.StoreChannel, () => Note("prices", 3));
            LoadFollowUps.Set(LoadFollowUps.Shop, LoadFollowUps.StoreChannel, () => Note("shop", 3));
            LoadFollowUps.Set(LoadFollowUps.MysteryBox, LoadFollowUps.MysteryBoxChannel, () => null);
            Assert.IsTrue(Frames.RunUntil(() => trace.Contains("prices start")));
            Assert.IsTrue(Loader.IsStoreLoadRunning);
            Assert.IsTrue(Frames.RunUntil(() => !Loader.IsStoreLoadRunning));
            CollectionAssert.AreEqual(new[] { "only start", "only end", "prices start", "prices end", "shop start",
                                              "shop end" }, trace);
        }

        [Test]
        public void ThePassWaitsForTheWorldAndHandsOverToTheFrontEnd()
        {
            UseSteps(Step("only"));
            bool worldReady = false;
            LoaderServices.WorldReady = () => worldReady;
            var loads = new List<string>();
            LoaderServices.FrontEndLoad = (level, extra, hideFirst, reveal) =>
                loads.Add(level + "+" + string.Join(",", extra.ToArray()) + " " + hideFirst + " " + reveal);
            Assert.IsTrue(Frames.RunUntil(() => trace.Contains("only end")));
            Frames.Run(10);
            Assert.IsFalse(Loader.IsLoaded, "loaded before the world was ready");
            worldReady = true;
            Assert.IsTrue(Frames.RunUntil(() => Loader.IsLoaded));
            CollectionAssert.AreEqual(new[] { Loader.MenuSceneName + "+" + Loader.MenuExtraSceneName + " True False" }, loads);
            Assert.AreEqual(1, Loader.SessionMode);
        }

        // The first level starts only once the bundle downloader has handed
        // over: a downloader that has not started holds the pass.
        [Test]
        public void ThePassWaitsForTheBundleDownloadersHandOver()
        {
            UseSteps(Step("only"));
            BundleDownloader.ClearState();
            bool bundlesWere = BundleSettings.BundlesEnabled;
            BundleSettings.BundlesEnabled = false;
            var owner = new GameObject("downloader");
            try
            {
                BundleDownloader downloader = owner.AddComponent<BundleDownloader>();
                downloader.enabled = false;
                var loads = new List<string>();
                LoaderServices.FrontEndLoad = (level, extra, hideFirst, reveal) => loads.Add(level);
                Assert.IsTrue(Frames.RunUntil(() => trace.Contains("only end")));
                Frames.Run(10);
                Assert.IsFalse(Loader.IsLoaded, "loaded before the downloader handed over");
                Assert.AreEqual(0, loads.Count);
                // Switched off, it is done at its start.
                downloader.enabled = true;
                Assert.IsTrue(Frames.RunUntil(() => Loader.IsLoaded));
                Assert.IsTrue(BundleDownloader.DownloadsDone);
                CollectionAssert.AreEqual(new[] { Loader.MenuSceneName }, loads);
            }
            finally
            {
                OrvexEngine.Object.Destroy(owner);
                BundleSettings.BundlesEnabled = bundlesWere;
                BundleDownloader.ClearState();
            }
        }

        [Test]
        public void TheNeighbouringServicesAreCalledAtTheirPlaceInEachPass()
        {
            UseSteps(Step("flaky", ScriptedStep.Outcome.Fail, ScriptedStep.Outcome.Succeed));
            SaveManager.Data.progressPoints = 42;
            LoaderServices.StartCloudServices = () => trace.Add("cloud");
            LoaderServices.AuthenticateLocalPlayer = () => trace.Add("game centre");
            LoaderServices.TwitterHasAccountAccess = () => true;
            LoaderServices.TwitterCheckFriends = () => trace.Add("friends");
            LoaderServices.ProgressAccepts = value => value == 42;
            LoaderServices.ApplyProgress = value => trace.Add("progress " + value);
            LoaderServices.FrontEndLoad = (level, extra, hideFirst, reveal) => trace.Add("front end");
            Assert.IsTrue(Frames.RunUntil(() => Loader.IsLoaded));
            CollectionAssert.AreEqual(new[] { "cloud", "game centre", "flaky start", "flaky end", "friends",
                                              "game centre", "flaky start", "flaky end", "friends", "progress 42",
                                              "front end" }, trace);
        }

        [Test]
        public void NotificationsAreResetAfterThePassAndPushFollowsTheAdsLogin()
        {
            LoaderServices.AdsLoggedIn = () => true;
            WithPushNotifications(device =>
            {
                Assert.IsTrue(Frames.RunUntil(() => Loader.IsLoaded));
                Assert.AreEqual(1, device.remoteCleared);
                Assert.AreNotEqual(RemoteNotificationType.None, device.requested, "no push registration");
            });
        }

        [Test]
        public void PushRegistrationWaitsForAnAdsLoginStillUnderWayAtTheEndOfThePass()
        {
            bool pending = true, loggedIn = false;
            LoaderServices.AdsLoginPending = () => pending;
            LoaderServices.AdsLoggedIn = () => loggedIn;
            WithPushNotifications(device =>
            {
                Assert.IsTrue(Frames.RunUntil(() => Loader.IsLoaded), "the pass does not wait for the login");
                Frames.Run(3);
                Assert.AreEqual(RemoteNotificationType.None, device.requested, "registered before the login");
                pending = false;
                loggedIn = true;
                Frames.Run(2);
                Assert.AreNotEqual(RemoteNotificationType.None, device.requested, "no push registration");
            });
        }

        [Test]
        public void AFailedAdsLoginAfterThePassRegistersNothing()
        {
            bool pending = true;
            LoaderServices.AdsLoginPending = () => pending;
            LoaderServices.AdsLoggedIn = () => false;
            WithPushNotifications(device =>
            {
                Assert.IsTrue(Frames.RunUntil(() => Loader.IsLoaded));
                pending = false;
                Frames.Run(5);
                Assert.AreEqual(RemoteNotificationType.None, device.requested);
            });
        }

        // One loader pass over a single step, with the game's notification
        // manager on a test device, both gone again after the body.
        void WithPushNotifications(Action<TestNotificationDevice> body)
        {
            UseSteps(Step("only"));
            var device = new TestNotificationDevice();
            FoundationServices.NotificationDevice = device;
            var notifications = new GameObject("notifications").AddComponent<NotificationManager>();
            notifications.serviceAddress = "push.example";
            try
            {
                body(device);
            }
            finally
            {
                OrvexEngine.Object.Destroy(notifications.gameObject);
                FoundationServices.NotificationDevice = new EngineNotificationDevice();
            }
        }

        IEnumerator Note(string name, int frames)
        {
            trace.Add(name + " start");
            for (int i = 0; i < frames; ++i)
                yield return null;
            trace.Add(name + " end");
        }

        // Generation codes as the device layer derives them from the hardware model.
        static object[] DeviceCases
        {
            get
            {
                return new object[]
                {
            new object[] { "iPhone3,1", 8, true, 30 },
            new object[] { "iPod4,1", 9, true, 30 },
            new object[] { "iPhone4,1", 11, false, 30 },
            new object[] { "x86_64", 0, false, 30 },
            new object[] { "iPad3,1", 12, false, 60 },
            new object[] { "iPad2,1", 10, false, 30 },
            new object[] { "iPad2,5", 15, false, 30 },
            new object[] { "iPhone9,1", 10001, false, 30 },
            new object[] { "iPhone2,1", 3, false, 60 },
            new object[] { "iPhone5,1", 13, false, 60 },
                };
            }
        }

        [TestCaseSource("DeviceCases")]
        public void TheDeviceGenerationSetsFrameRateAndOldDeviceAlert(string model, int generation, bool alerted, int frameRate)
        {
            DeviceFacts.Generation = () => generation;
            LocalizationStringTable.Instance.SetLoadResponse(false, false, null);
            UseSteps(Step("only"));
            Frames.Run(10);
            Assert.AreEqual(frameRate, Application.targetFrameRate, model);
            Assert.AreEqual(0, alerts.Count, "alert before the string table loaded");
            LocalizationStringTable.Instance.SetLoadResponse(true, true, string.Empty);
            Assert.IsTrue(Frames.RunUntil(() => Loader.IsLoaded));
            Frames.Run(2);
            Assert.AreEqual(alerted ? 1 : 0, alerts.Count, model);
            if (alerted)
                StringAssert.Contains(Loader.AlertTitleKey, alerts[0]);
        }
    }
}
