using System;
using System.Collections.Generic;
using System.Reflection;
using NUnit.Framework;
using OrvexEngine;

namespace HalveryCloud.Tests
{
    // The ads binding against the fake cloud: placements and a session start
    // asked for before the client runs are carried out once it does.
    [TestFixture]
    public class HalveryAdsTests
    {
        const string AdRoute = "/api/ads/1.0/ad";
        static GameObject s_Manager;
        static readonly List<string> s_States = new List<string>();

        class NullRenderer : HalveryAds.IAdRenderer
        {
            public bool RenderImage(string placement, Texture2D texture) { return false; }
            public bool RenderContent(string placement, string contentType, byte[] content) { return false; }
            public void Show(string placement) {}
            public void Hide(string placement) {}
        }

        class CountingRenderer : HalveryAds.IAdRenderer
        {
            public int shows;
            public bool RenderImage(string placement, Texture2D texture) { return false; }
            public bool RenderContent(string placement, string contentType, byte[] content) { return false; }
            public void Show(string placement) { ++shows; }
            public void Hide(string placement) {}
        }

        [TestFixtureSetUp]
        public void QueueThenStart()
        {
            HalveryManager.Destroy();
            HalveryAds.ResetForTests();
            HalveryAds.StateChanged += (placement, state) => s_States.Add(placement + ":" + state);
            HalveryAds.AddPlacement("drawn", new NullRenderer());
            HalveryAds.AddPlacement("thin", 10, 20, 0, 50);
            HalveryAds.AddPlacement("box", 5, 6, 300, 250);
            HalveryAds.StartSession();
            Assert.IsFalse(HalveryAds.ForwardPlacementIfEnabled("drawn"));
            Assert.IsFalse(HalveryAds.IsInitialized());

            string serverUrl = CloudProbe.CloudStart();
            // Every fetch fails: the placements stay without an ad.
            CloudProbe.CloudScript("POST", AdRoute, 500, "");
            CloudProbe.CloudSetProfile("{\"accountId\":\"account-1\",\"publicAccountId\":\"pub-1\"}");
            StartOn(serverUrl);
        }

        static void StartOn(string serverUrl)
        {
            HalveryManager.serverUrls[2] = serverUrl;
            var settings = new HalveryAppSettings();
            settings.environment = (HalveryAppSettings.Environment)7;
            HalveryManager.appSettingsOverride = settings;
            var credentials = new HalveryAppCredentials();
            credentials.clientId = "client-1";
            credentials.clientSecret = "secret-1";
            HalveryManager.appCredentialsOverride = credentials;
            s_Manager = new GameObject("ads-cloud");
            s_Manager.AddComponent<HalveryManager>();
        }

        [TestFixtureTearDown]
        public void End()
        {
            HalveryManager.Destroy();
            OrvexEngine.Object.Destroy(s_Manager);
            CloudProbe.LoopRunFrames(1);
            HalveryAds.ResetForTests();
        }

        static string[] AdBodies()
        {
            return CloudProbe.CloudBodies("POST", AdRoute).Split(new[] { '\n' }, StringSplitOptions.RemoveEmptyEntries);
        }

        static string BodyOf(string placement)
        {
            foreach (string body in AdBodies())
            {
                if (Array.IndexOf(body.Split('&'), "ctx=" + placement) >= 0)
                    return body;
            }
            return null;
        }

        static void Pause(bool pausing)
        {
            MethodInfo handler =
                typeof(HalveryAds).GetMethod("OnApplicationPause", BindingFlags.NonPublic | BindingFlags.Instance);
            handler.Invoke(s_Manager.GetComponent<HalveryAds>(), new object[] { pausing });
        }

        [Test]
        public void A_QueuedPlacementsRegisterAfterTheSessionStartAndAZeroWidthSendsNoRectangle()
        {
            Assert.IsTrue(CloudProbe.RunFramesUntil(() => s_States.Count >= 3));
            Assert.IsTrue(HalveryAds.IsInitialized());
            CollectionAssert.AreEquivalent(new[] { "drawn:Failed", "thin:Failed", "box:Failed" }, s_States.GetRange(0, 3));
            foreach (string placement in new[] { "drawn", "thin", "box" })
                StringAssert.Contains("sd=", BodyOf(placement), placement);
            StringAssert.DoesNotContain("vw=", BodyOf("thin"));
            StringAssert.DoesNotContain("vw=", BodyOf("drawn"));
            StringAssert.Contains("vw=300", BodyOf("box"));
            StringAssert.Contains("vh=250", BodyOf("box"));
        }

        // A banner of a level that went keeps its placement with the service;
        // the service's later show must not reach the renderer that went.
        [Test]
        public void C_AShowAfterItsRendererWentReachesNoRendererAndALaterOneTakesOver()
        {
            Assert.IsTrue(CloudProbe.RunFramesUntil(HalveryAds.IsInitialized));
            MethodInfo show = typeof(HalveryAds).GetMethod("OnRenderableShow", BindingFlags.NonPublic | BindingFlags.Static);
            var gone = new CountingRenderer();
            var other = new CountingRenderer();
            HalveryAds.AddPlacement("kept", gone);
            HalveryAds.RemoveRenderer("kept", other);
            show.Invoke(null, new object[] { "kept" });
            Assert.AreEqual(1, gone.shows, "another renderer's going leaves the placement's own");
            HalveryAds.RemoveRenderer("kept", gone);
            show.Invoke(null, new object[] { "kept" });
            Assert.AreEqual(1, gone.shows);
            var later = new CountingRenderer();
            HalveryAds.AddPlacement("kept", later);
            show.Invoke(null, new object[] { "kept" });
            Assert.AreEqual(1, later.shows);
        }

        [Test]
        public void B_OnlyABackgroundOfSixHundredSecondsRestartsTheSession()
        {
            Assert.IsTrue(CloudProbe.RunFramesUntil(() => AdBodies().Length >= 3));
            DateTime start = new DateTime(2030, 1, 1, 12, 0, 0, DateTimeKind.Utc);
            var cases = new[] { new { away = 599.0, restarted = false }, new { away = 600.0, restarted = true } };
            foreach (var c in cases)
            {
                int before = AdBodies().Length;
                HalveryAds.Now = () => start;
                Pause(true);
                HalveryAds.Now = () => start.AddSeconds(c.away);
                Pause(false);
                // A restart fetches every placement whose last fetch failed.
                bool fetched = CloudProbe.RunFramesUntil(() => AdBodies().Length >= before + 3, c.restarted ? 2000 : 100);
                Assert.AreEqual(c.restarted, fetched, "away " + c.away);
            }
        }
    }
}
