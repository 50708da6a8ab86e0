using System;
using System.Collections.Generic;
using System.Text;
using Newtonsoft.Json.Linq;
using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    // The world map's link and social log-in over the recorded Facebook
    // client library, with the connection check against a loopback probe.
    [TestFixture]
    public class WorldMapButtonsTests
    {
        readonly List<GameObject> made = new List<GameObject>();
        readonly List<string> overlays = new List<string>();
        readonly List<string> opened = new List<string>();
        TestWorldMapServices services;
        RecordingFacebookSdk sdk;
        IFacebookSdk savedSdk;
        Func<bool> savedReachable;
        string savedProbe;
        LoopbackServer probe;
        GameObject badge;

        [SetUp]
        public void Begin()
        {
            FoundationFixture.Reset();
            services = new TestWorldMapServices { ProgressCount = 5 };
            WorldMapScreen.Services = services;
            GlobeServices.Worlds = () => TestGlobeWorld.Many(1);
            savedReachable = GameUtility.NetworkReachable;
            GameUtility.NetworkReachable = () => true;
            savedProbe = TimedRoutineFactory.ProbeAddress;
            probe = new LoopbackServer(Encoding.ASCII.GetBytes("ok"));
            TimedRoutineFactory.ProbeAddress = probe.Url("/ping?n=");
            sdk = new RecordingFacebookSdk();
            savedSdk = FacebookFlow.Sdk;
            FacebookFlow.Sdk = sdk;
            WorldMapScreen.OpenUrl = url => opened.Add(url);
            overlays.Clear();
            opened.Clear();
            EventBus.AddListener(WorldMapScreen.MenuOverlayEvent, this,
                                 p => overlays.Add(p.Count == 0 ? "close" : p.Get<bool>(0).ToString()));
            GameConfig.Load(JArray.Parse("[{\"key\": \"" + WorldMapScreen.SocialEntryConfigKey + "\", \"value\": \"social\"}]"));
        }

        [TearDown]
        public void End()
        {
            foreach (GameObject go in made)
                if (go != null)
                    OrvexEngine.Object.Destroy(go);
            made.Clear();
            Frames.Run(1);
            probe.Dispose();
            GameUtility.NetworkReachable = savedReachable;
            TimedRoutineFactory.ProbeAddress = savedProbe;
            FacebookFlow.Sdk = savedSdk;
            WorldMapScreen.OpenUrl = Application.OpenURL;
            WorldMapScreen.Services = null;
            GlobeServices.Worlds = () => null;
            TouchQuery.TouchEnabled = true;
            LoadStepOrder.ResetToDefaults();
            EventBus.Clear();
        }

        GameObject Make(string name)
        {
            var go = new GameObject(name);
            made.Add(go);
            return go;
        }

        WorldMapScreen Screen()
        {
            Make("Facebook").AddComponent<FacebookFlow>();
            GameObject go = Make("screen");
            go.SetActive(false);
            var screen = go.AddComponent<WorldMapScreen>();
            screen.globe = Make("globe").AddComponent<WorldGlobe>();
            badge = Make("badge");
            screen.socialBadge = badge.transform;
            screen.linkButton = Make("link").AddComponent<ClickButton>();
            go.SetActive(true);
            Frames.Run(1);
            return screen;
        }

        static void Own(string id)
        {
            if (OwnableCatalog.Instance.TryGetEntry(id) == null)
                OwnableCatalog.Instance.Register(new OwnableEntry { Id = id });
            if (!SaveManager.Data.OwnedEntryIds.Contains(id))
                SaveManager.Data.OwnedEntryIds.Add(id);
        }

        [Test]
        public void TheBadgeFollowsTheFacebookLogInAndEachChangeClosesTheOverlay()
        {
            sdk.loggedIn = true;
            Screen();
            Assert.IsTrue(badge.activeSelf);
            sdk.loggedIn = false;
            EventBus.Broadcast(FacebookFlow.LoggedOutEvent);
            Assert.IsFalse(badge.activeSelf);
            CollectionAssert.AreEqual(new[] { "close" }, overlays);
        }

        [Test]
        public void TheLinkOpensAfterTheConnectionCheckAndTouchesPauseForASecond()
        {
            WorldMapScreen screen = Screen();
            screen.OpenLink();
            Assert.IsFalse(TouchQuery.TouchEnabled);
            Assert.IsTrue(Frames.RunUntil(() => opened.Count == 1));
            Assert.AreEqual(screen.linkAddress, opened[0]);
            Assert.IsTrue(Frames.RunUntil(() => TouchQuery.TouchEnabled, 60));
            Assert.IsEmpty(services.shown);
        }

        [Test]
        public void OfflineTheLinkAndTheSocialLogInShowTheirConnectionMessages()
        {
            Own("social");
            WorldMapScreen screen = Screen();
            GameUtility.NetworkReachable = () => false;
            screen.OpenLink();
            screen.SocialPress();
            Frames.Run(2);
            Assert.IsEmpty(opened);
            Assert.IsEmpty(sdk.logins);
            Assert.IsFalse(screen.socialBusy);
            CollectionAssert.AreEqual(new[] { "True" }, overlays);
            CollectionAssert.AreEqual(new[]
            {
                WorldMapScreen.MessagePopup + " " + Localized(WorldMapScreen.NoConnectionTextKey),
                WorldMapScreen.MessagePopup + " " + Localized(WorldMapScreen.ConnectionTextKey),
            }, services.shown);
        }

        static string Localized(string key)
        {
            return LocalizationStringTable.Instance.GetString(key);
        }

        // Offline the log-in ends at once, with no connecting notice; the
        // failure is heard once its message has closed.
        [Test]
        public void AFailedLogInIsHeardAfterItsMessageCloses()
        {
            Own("social");
            WorldMapScreen screen = Screen();
            int failures = 0;
            EventBus.AddListener(WorldMapScreen.LoginFailedEvent, this, p => ++failures);
            services.holdPopups = true;
            GameUtility.NetworkReachable = () => false;
            screen.SocialPress();
            Frames.Run(3);
            CollectionAssert.AreEqual(new[] { WorldMapScreen.MessagePopup + " " + Localized(WorldMapScreen.ConnectionTextKey) },
                                      services.shown);
            Assert.AreEqual(0, failures);
            services.releasePopups = true;
            Assert.IsTrue(Frames.RunUntil(() => failures > 0));
            Frames.Run(2);
            Assert.AreEqual(1, failures);
            Assert.IsFalse(screen.socialBusy);
        }

        // The probe never answers and times out on the frames' clock; the
        // log-in's two-minute fallback counts from the press, not from the
        // probe's end.
        [Test]
        public void TheLogInFallbackCountsTwoMinutesFromThePress()
        {
            Own("social");
            WorldMapScreen screen = Screen();
            probe.delayMilliseconds = 60000;
            DateTime epoch = new DateTime(2026, 1, 1);
            float pressed = Time.time;
            GameClock.Now = () => epoch.AddSeconds(Time.time - pressed);
            try
            {
                services.holdPopups = true;
                screen.SocialPress();
                Assert.IsTrue(Frames.RunUntil(() => services.shown.Count == 2, 1000), "the probe's time-out ends the log-in");
                Assert.IsTrue(Frames.RunUntil(() => Time.time - pressed >= WorldMapScreen.SocialLoginLimitSeconds - 1f, 10000));
                Assert.AreEqual(2, services.shown.Count, "the fallback waits its two minutes");
                Assert.IsTrue(Frames.RunUntil(() => services.shown.Count == 3, 200),
                              "the fallback comes two minutes after the press, not after the probe's five seconds");
                string failed = WorldMapScreen.MessagePopup + " " + Localized(WorldMapScreen.ConnectionTextKey);
                CollectionAssert.AreEqual(new[]
                {
                    WorldMapScreen.LogInWaitPopup + " " + Localized(WorldMapScreen.ConnectingTextKey), failed, failed,
                }, services.shown);
                CollectionAssert.AreEqual(new[] { "True", "close" }, overlays);
            }
            finally
            {
                GameClock.Now = () => DateTime.Now;
            }
        }

        [Test]
        public void TheSocialButtonOffersTheEntryLogsInOnceOrLogsOut()
        {
            WorldMapScreen screen = Screen();
            screen.SocialPress();
            CollectionAssert.AreEqual(new[] { WorldMapScreen.SocialPopup + " " }, services.shown);

            Own("social");
            screen.SocialPress();
            screen.SocialPress();
            Assert.IsTrue(Frames.RunUntil(() => sdk.logins.Count > 0));
            Assert.AreEqual(1, sdk.logins.Count, "a second press while busy starts nothing");
            Assert.IsFalse(screen.socialBusy);

            sdk.loggedIn = true;
            screen.SocialPress();
            Assert.AreEqual(1, sdk.logouts);
        }
    }
}
