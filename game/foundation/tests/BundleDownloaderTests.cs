using System;
using System.Collections.Generic;
using System.IO;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // The bundle downloader against a content server on 127.0.0.1, on a test
    // clock where each of the downloader's seconds is one frame.
    [TestFixture]
    public class BundleDownloaderTests
    {
        const string SevenBundles =
            "{\"manifest\":[{\"version\":3}]," +
            "\"bundles\":{\"b1\":{\"version\":2},\"b2\":{\"version\":1},\"b3\":{\"version\":1},\"slow\":{\"version\":4}}," +
            "\"extras\":{\"e1\":{\"version\":1},\"flaky\":{\"version\":5}}," +
            "\"categories\":{\"city\":{\"c1\":{\"version\":7}}}}";

        ContentHost host;
        TestProbe probe;
        TestDownloaderScreens screens;
        Func<bool> deviceNetwork;
        BundleDownloader downloader;

        [SetUp]
        public void Begin()
        {
            FoundationFixture.Reset();
            SaveManager.Load();
            GameUtility.Instance.SetLoadResponse(true, true, string.Empty);
            BundleDownloader.ClearState();
            host = new ContentHost();
            BundleSettings.BundlesEnabled = true;
            BundleSettings.PluginChannelEnabled = false;
            BundleSettings.ContentBase = host.Url("/bundles/");
            BundleDownloader.Wait = seconds => null;
            probe = new TestProbe();
            FoundationServices.NetworkCheck = probe.Check;
            deviceNetwork = GameUtility.NetworkReachable;
            GameUtility.NetworkReachable = () => true;
            screens = new TestDownloaderScreens();
            FoundationServices.DownloaderScreens = screens;
            FoundationServices.BundleCache = new WwwBundleCache();
            FoundationServices.BundleCache.CleanCache();
            LogProbe.LogStart();
        }

        [TearDown]
        public void End()
        {
            LogProbe.LogStop();
            DestroyDownloader();
            host.Dispose();
            GameUtility.NetworkReachable = deviceNetwork;
            BundleDownloader.Wait = seconds => new WaitForSeconds(seconds);
            BundleSettings.BundlesEnabled = false;
            BundleSettings.ContentHostOnMachine = false;
            BundleSettings.ContentBase = "https://content.trevan-games.example/bundles/";
            FoundationServices.BundleCache.CleanCache();
            FoundationServices.BundleCache = new WwwBundleCache();
            FoundationServices.DownloaderScreens = null;
            FoundationServices.NetworkCheck = null;
            BundleDownloader.ClearState();
        }

        void DestroyDownloader()
        {
            if (BundleDownloader.Exists)
                DestroyNow(BundleDownloader.Instance.gameObject);
            downloader = null;
        }

        static void DestroyNow(GameObject target)
        {
            OrvexEngine.Object.Destroy(target);
            Frames.Run(1);
        }

        BundleDownloader StartDownloader(bool clearCache = false)
        {
            var owner = new GameObject("BundleDownloader");
            downloader = owner.AddComponent<BundleDownloader>();
            downloader.clearCacheOnStart = clearCache;
            return downloader;
        }

        void ServeBundles(string manifest, params string[] paths)
        {
            host.Serve("/bundles/manifest.json", manifest);
            foreach (string path in paths)
                host.Serve("/bundles/" + path + ".bundle", "bundle " + path);
        }

        static readonly string[] SevenPaths = { "bundles/b1", "bundles/b2", "bundles/b3", "bundles/slow",
                                                "extras/e1", "extras/flaky", "city/c1" };

        [Test]
        public void SevenBundlesWithASlowAndAFlakyOneAreAllInstalled()
        {
            ServeBundles(SevenBundles, SevenPaths);
            // The slow one answers only once the others are in (the flaky one
            // on its second request), well within its time limit.
            using (var slowAnswer = new System.Threading.ManualResetEvent(false))
            {
                host.Serve("/bundles/bundles/slow.bundle", "slow bundle").held = slowAnswer;
                host.Serve("/bundles/extras/flaky.bundle", "flaky bundle").failuresFirst = 1;
                StartDownloader();

                Assert.IsTrue(Frames.RunUntil(() => PlayerPrefs.GetInt("extras/flaky", -1) == 5 &&
                                                    PlayerPrefs.GetInt("city/c1", -1) == 7, 3000));
                Assert.IsFalse(BundleDownloader.DownloadsDone, "the slow bundle is still on its way");
                slowAnswer.Set();
                Assert.IsTrue(Frames.RunUntil(() => BundleDownloader.DownloadsDone, 3000));
            }
            Frames.Run(20);

            Assert.LessOrEqual(host.MostAtOnce, BundleDownloader.MaxActiveDownloads);
            Assert.AreEqual(2, host.Requests("/bundles/extras/flaky.bundle"));
            Assert.AreEqual(1, host.Requests("/bundles/bundles/slow.bundle"));
            var expected = new Dictionary<string, int> {
                { "bundles/b1", 2 }, { "bundles/b2", 1 }, { "bundles/b3", 1 }, { "bundles/slow", 4 },
                { "extras/e1", 1 }, { "extras/flaky", 5 }, { "city/c1", 7 } };
            foreach (KeyValuePair<string, int> bundle in expected)
                Assert.AreEqual(bundle.Value, PlayerPrefs.GetInt(bundle.Key, -1), bundle.Key);
            Assert.AreEqual(3, BundleDownloader.GetManifestVersion());
            Assert.AreEqual(BundleDownloader.InstalledMarkerText, PlayerPrefs.GetString(BundleDownloader.InstalledMarkerKey, ""));
            Assert.AreEqual(SevenBundles, PlayerPrefs.GetString(BundleDownloader.StoredManifestKey, ""));
            Assert.AreEqual(1, screens.loaderStarts, "the hand-over runs once");
            Assert.AreEqual(7, downloader.DoneCount);
            Assert.AreEqual("100%", screens.lastProgress);
        }

        [Test]
        public void AtMostFiveDownloadsRunAndOneStartsPerSecond()
        {
            var cache = new TestBundleCache();
            var startFrames = new List<int>();
            cache.settle = request => startFrames.Add(Time.frameCount);
            FoundationServices.BundleCache = cache;
            ServeBundles(SevenBundles);
            StartDownloader();

            Assert.IsTrue(Frames.RunUntil(() => cache.requests.Count == 5, 500));
            Frames.Run(30);
            Assert.AreEqual(5, cache.requests.Count, "a sixth waits for a free slot");
            Assert.AreEqual(5, downloader.ActiveDownloads);
            for (int i = 1; i < startFrames.Count; ++i)
                Assert.Greater(startFrames[i], startFrames[i - 1]);

            cache.requests[0].done = true;
            Assert.IsTrue(Frames.RunUntil(() => cache.requests.Count == 6, 100));
        }

        [Test]
        public void LargeBundlesWaitTenTimesLongerThanOthers()
        {
            Assert.AreEqual(600, BundleDownloader.TimeoutFor("city_music"));
            Assert.AreEqual(60, BundleDownloader.TimeoutFor("city"));

            var cache = new TestBundleCache();
            cache.settle = request => { };
            FoundationServices.BundleCache = cache;
            ServeBundles("{\"bundles\":{\"plain\":{\"version\":1},\"city_music\":{\"version\":1}}}");
            StartDownloader();

            Assert.IsTrue(Frames.RunUntil(() => cache.For("plain").Count == 2, 400));
            TestBundleCache.Request first = cache.For("plain")[0];
            Assert.IsTrue(first.disposed);
            Assert.AreEqual(59, first.polls, "60 seconds, the request polled after each of the first 59");
            Assert.IsTrue(Frames.RunUntil(() => cache.For("city_music").Count == 2, 2000));
            Assert.AreEqual(599, cache.For("city_music")[0].polls);
            Assert.IsFalse(BundleDownloader.IsInstalled(BundleDownloader.PrimaryMember, "plain", 1));
        }

        [Test]
        public void AnUnreachableAnswerAtTheTenSecondCheckEndsTheDownloadAndQueuesIt()
        {
            var cache = new TestBundleCache();
            cache.settle = request => { };
            FoundationServices.BundleCache = cache;
            ServeBundles("{\"bundles\":{\"plain\":{\"version\":1}}}");
            StartDownloader();

            Assert.IsTrue(Frames.RunUntil(() => cache.requests.Count == 1 && cache.requests[0].polls >= 3, 300));
            int probesBefore = probe.probes;
            probe.reachable = false;
            Assert.IsTrue(Frames.RunUntil(() => cache.requests[0].disposed, 100));
            Assert.AreEqual(9, cache.requests[0].polls, "ended at the check of second 10");
            Assert.AreEqual(probesBefore + 1, probe.probes);
            probe.reachable = true;
            Assert.IsTrue(Frames.RunUntil(() => cache.requests.Count == 2, 100), "queued for the next pass");
        }

        [Test]
        public void ClearCacheOnStartDownloadsEverythingAgain()
        {
            ServeBundles("{\"bundles\":{\"b1\":{\"version\":1}},\"extras\":{\"e1\":{\"version\":2}}}", "bundles/b1",
                         "extras/e1");
            StartDownloader();
            Assert.IsTrue(Frames.RunUntil(() => BundleDownloader.DownloadsDone, 1000));
            DestroyDownloader();
            BundleDownloader.ClearState();

            StartDownloader(true);
            Frames.Run(2);
            Assert.IsFalse(PlayerPrefs.HasKey(BundleDownloader.InstalledMarkerKey));
            Assert.IsFalse(PlayerPrefs.HasKey("bundles/b1"));
            Assert.IsTrue(Frames.RunUntil(() => BundleDownloader.DownloadsDone, 1000));
            Assert.AreEqual(2, host.Requests("/bundles/bundles/b1.bundle"));
            Assert.AreEqual(2, host.Requests("/bundles/extras/e1.bundle"));
            Assert.AreEqual(2, PlayerPrefs.GetInt("extras/e1", -1));
        }

        [Test]
        public void OfflineWithAnEarlierInstallationFinishesWithoutARequest()
        {
            PlayerPrefs.SetString(BundleDownloader.InstalledMarkerKey, BundleDownloader.InstalledMarkerText);
            GameUtility.NetworkReachable = () => false;
            probe.reachable = false;
            ServeBundles(SevenBundles, SevenPaths);
            StartDownloader();

            Assert.IsTrue(Frames.RunUntil(() => BundleDownloader.DownloadsDone, 300));
            Assert.AreEqual(0, host.TotalRequests());
        }

        int OfflinePopups()
        {
            string offline = LocalizationStringTable.Instance.GetString(BundleDownloader.OfflineTextKey);
            return screens.messages.FindAll(m => m == offline).Count;
        }

        // The device's network knows nothing of a host on this machine: the
        // probe of it decides. Reachable, it is asked and its bundles are
        // installed; not reachable, it is not asked and, on a first run, the
        // game goes on with the bundles of its own folder after a few checks
        // and one offline popup.
        [TestCase(true)]
        [TestCase(false)]
        public void AContentHostOnTheMachineIsAskedWhenItsProbeAnswers(bool probeAnswers)
        {
            GameUtility.NetworkReachable = () => false;
            probe.reachable = probeAnswers;
            BundleSettings.ContentHostOnMachine = true;
            ServeBundles(SevenBundles, SevenPaths);
            StartDownloader();

            Assert.IsTrue(Frames.RunUntil(() => BundleDownloader.DownloadsDone, 3000));
            Assert.AreEqual(probeAnswers ? 7 : 0, downloader.DoneCount);
            Assert.AreEqual(probeAnswers ? 7 : -1, PlayerPrefs.GetInt("city/c1", -1));
            Assert.AreEqual(probeAnswers, BundleSettings.BundlesEnabled, "the game's own bundles when the host is not there");
            Assert.AreEqual(probeAnswers ? 0 : 1, OfflinePopups());
            if (!probeAnswers)
            {
                Assert.AreEqual(0, host.TotalRequests());
                Assert.AreEqual(BundleDownloader.ConnectionChecks + 1, probe.probes, "the start-up's and the banner's checks");
            }
        }

        // A first run without a network checks a few times, shows the offline
        // popup once and goes on with the game's own bundles.
        [Test]
        public void OfflineOnAFirstRunPlaysWithTheGamesOwnBundlesAfterItsChecks()
        {
            GameUtility.NetworkReachable = () => false;
            probe.reachable = false;
            ServeBundles(SevenBundles, SevenPaths);
            StartDownloader();

            Assert.IsTrue(Frames.RunUntil(() => BundleDownloader.DownloadsDone, 300));
            Frames.Run(60);
            Assert.AreEqual(0, host.TotalRequests());
            int loading = screens.messages.FindAll(m => m == screens.messages[0]).Count;
            Assert.AreEqual(1, loading, "one loading banner");
            Assert.AreEqual(1, OfflinePopups(), "one offline popup, not one per check");
            Assert.IsFalse(BundleSettings.BundlesEnabled);
            Assert.AreEqual(1, screens.loaderStarts);
            Assert.AreEqual(1, FoundationFixture.Logged(0, "BundleDownloader: the content host cannot be reached"));
        }

        // The network back after the offline popup came: the popup goes, as
        // what it said no longer holds, and the bundles download.
        [Test]
        public void TheOfflinePopupGoesWhenTheNetworkComesBack()
        {
            GameUtility.NetworkReachable = () => probe.probes > 2;
            probe.reachable = false;
            probe.failingProbes = 2;
            ServeBundles(SevenBundles, SevenPaths);
            StartDownloader();

            Assert.IsTrue(Frames.RunUntil(() => BundleDownloader.DownloadsDone, 3000));
            Assert.AreEqual(1, OfflinePopups());
            Assert.AreEqual(1, screens.messagesClosed, "the offline popup closed once the network answered");
            Assert.IsFalse(screens.IsMessageOpen);
            Assert.AreEqual(7, downloader.DoneCount);
            Assert.IsTrue(BundleSettings.BundlesEnabled);
        }

        // A host that fails one way or another: on the game's clock the
        // downloader hands over within 15 s of its first check (it waits 10 s
        // before it, as it always does), with the game's own bundles when
        // nothing was installed before, and says so in one error line. A host
        // that is gone answers the probe of the device's services but leaves
        // the device's network saying it cannot be reached.
        [TestCase("gone")]
        [TestCase("refused")]
        [TestCase("500")]
        [TestCase("401")]
        [TestCase("unparsable")]
        [TestCase("stalled")]
        [TestCase("truncated")]
        public void AFailingHostEndsInTheHandOverWithinItsBound(string fault)
        {
            BundleDownloader.Wait = seconds => new WaitForSeconds(seconds);
            const string manifest = "{\"bundles\":{\"b1\":{\"version\":1}}}";
            ServeBundles(manifest, "bundles/b1");
            switch (fault)
            {
                case "gone": GameUtility.NetworkReachable = () => false; host.Dispose(); break;
                case "refused": host.Dispose(); break;
                case "500": host.Serve("/bundles/manifest.json", "x").status = 500; break;
                case "401": host.Serve("/bundles/manifest.json", "x").status = 401; break;
                case "unparsable": host.Serve("/bundles/manifest.json", "{\"bundles\": [no"); break;
                case "stalled": host.Serve("/bundles/manifest.json", manifest).delayMilliseconds = 60000; break;
                case "truncated": host.Serve("/bundles/bundles/b1.bundle", new byte[4096]).truncated = true; break;
            }
            StartDownloader();
            Assert.IsTrue(Frames.RunUntil(() => probe.probes > 0, 1000));
            float firstCheck = Time.time;

            Assert.IsTrue(Frames.RunUntil(() => BundleDownloader.DownloadsDone, (int)(15f / Frames.Step) + 1),
                          "no hand-over within 15 s");
            Assert.LessOrEqual(Time.time - firstCheck, 15f);
            Assert.AreEqual(1, screens.loaderStarts);
            Assert.IsFalse(PlayerPrefs.HasKey("bundles/b1"));
            Assert.AreEqual(1, FoundationFixture.Logged(0, "BundleDownloader: "), "one error line");
            Assert.LessOrEqual(host.Requests("/bundles/manifest.json"), BundleDownloader.ManifestAttempts);
            if (fault == "truncated")
            {
                Assert.IsTrue(BundleSettings.BundlesEnabled, "the manifest came: the host's bundles, less the one given up");
                Assert.AreEqual(BundleDownloader.BundleAttempts, host.Requests("/bundles/bundles/b1.bundle"));
            }
            else
            {
                Assert.IsFalse(BundleSettings.BundlesEnabled, "the game's own bundles");
            }
        }

        // With every bundle of an earlier run installed, a host that fails
        // leaves the game with those.
        [Test]
        public void AFailingHostAfterAnInstallationKeepsTheInstalledBundles()
        {
            ServeBundles("{\"bundles\":{\"b1\":{\"version\":1}}}", "bundles/b1");
            StartDownloader();
            Assert.IsTrue(Frames.RunUntil(() => BundleDownloader.DownloadsDone, 1000));
            DestroyDownloader();
            BundleDownloader.ClearState();

            host.Serve("/bundles/manifest.json", "x").status = 500;
            StartDownloader();
            Assert.IsTrue(Frames.RunUntil(() => BundleDownloader.DownloadsDone, 1000));
            Frames.Run(30);
            Assert.IsTrue(BundleSettings.BundlesEnabled);
            Assert.AreEqual(1, PlayerPrefs.GetInt("bundles/b1", -1));
            Assert.AreEqual(1, FoundationFixture.Logged(0, "BundleDownloader: the manifest fetch failed"),
                            "one error line for both of its fetches");
        }

        // The first probe answers "unreachable" at once, later ones
        // "reachable" only after some frames.
        static System.Collections.IEnumerator SlowSecondProbe(int[] probes, float timeoutSeconds, Action success,
                                                              Action failure)
        {
            if (++probes[0] == 1)
            {
                failure();
                yield break;
            }
            for (int i = 0; i < 10; ++i)
                yield return null;
            success();
        }

        [Test]
        public void AWaitReadsTheAnswerOfItsOwnProbeNotAnEarlierOne()
        {
            var probes = new int[1];
            FoundationServices.NetworkCheck = (timeout, success, failure) => SlowSecondProbe(probes, timeout, success, failure);
            ServeBundles("{\"bundles\":{\"b1\":{\"version\":1}}}", "bundles/b1");
            StartDownloader();

            Assert.IsTrue(Frames.RunUntil(() => BundleDownloader.DownloadsDone, 1000));
            Assert.AreEqual(1, screens.messages.Count, "the loading banner only: no offline popup");
            Assert.AreEqual(1, host.Requests("/bundles/manifest.json"));
        }

        [Test]
        public void BundlesOffMeansDoneAtOnceWithoutARequest()
        {
            BundleSettings.BundlesEnabled = false;
            ServeBundles(SevenBundles, SevenPaths);
            BundleDownloader started = StartDownloader();
            Frames.Run(3);
            Assert.IsTrue(BundleDownloader.DownloadsDone);
            Assert.IsFalse(started.gameObject.activeSelf);
            Assert.AreEqual(0, host.TotalRequests());
        }

        // A bundle the host does not have is given up for the run; with the
        // rest installed the downloader hands over all the same, so the
        // game's start-up does not wait for ever.
        [Test]
        public void ABundleGivenUpStillEndsInTheHandOver()
        {
            ServeBundles("{\"bundles\":{\"b1\":{\"version\":2},\"gone\":{\"version\":2}}}", "bundles/b1");
            host.Serve("/bundles/bundles/gone.bundle", "x").status = 404;
            StartDownloader();

            Assert.IsTrue(Frames.RunUntil(() => BundleDownloader.DownloadsDone, 3000));
            Assert.AreEqual(2, PlayerPrefs.GetInt("bundles/b1", -1));
            Assert.IsFalse(PlayerPrefs.HasKey("bundles/gone"));
            Assert.AreEqual(1, host.Requests("/bundles/bundles/gone.bundle"), "given up after one answer");
            Assert.AreEqual(1, screens.loaderStarts);
        }

        // A host without a manifest has nothing to download: the bundle sets
        // count as ready and the downloader hands over after one fetch.
        [Test]
        public void AHostWithoutAManifestHandsOverAfterOneFetch()
        {
            host.Serve("/bundles/manifest.json", "x").status = 404;
            StartDownloader();

            Assert.IsTrue(Frames.RunUntil(() => BundleDownloader.DownloadsDone, 3000));
            Assert.AreEqual(1, host.Requests("/bundles/manifest.json"));
            Assert.IsTrue(BundleDownloader.PrimaryReady);
            Assert.AreEqual(1, screens.loaderStarts);
        }

        // A start whose host had no content leaves the installed marker; the
        // next start, with the content back, fetches beside its connection
        // check and still downloads and counts each bundle once.
        [Test]
        public void AStartAfterOneWithoutContentCountsEachBundleOnce()
        {
            host.Serve("/bundles/manifest.json", "x").status = 404;
            StartDownloader();
            Assert.IsTrue(Frames.RunUntil(() => BundleDownloader.DownloadsDone, 3000));
            DestroyDownloader();
            BundleDownloader.ClearState();

            ServeBundles(SevenBundles, SevenPaths);
            StartDownloader();
            Assert.IsTrue(Frames.RunUntil(() => BundleDownloader.DownloadsDone, 3000));
            Frames.Run(30);

            Assert.AreEqual(7, downloader.DoneCount);
            Assert.AreEqual(100, screens.highestPercent);
            Assert.AreEqual("100%", screens.lastProgress);
            foreach (string path in SevenPaths)
                Assert.AreEqual(1, host.Requests("/bundles/" + path + ".bundle"), path);
        }

        // A bundle cache whose every request ends with one error.
        sealed class FailingBundleCache : IBundleCache
        {
            sealed class Failed : IBundleRequest
            {
                public string failure;
                public bool isDone { get { return true; } }
                public string error { get { return failure; } }
                public object bundle { get { return null; } }
                public void UnloadBundle() { }
                public void Dispose() { }
            }

            public string failure;
            public int requests;
            public IBundleRequest Request(string url, int version)
            {
                ++requests;
                return new Failed { failure = failure };
            }
            public IBundleRequest LoadFromMemory(byte[] bytes) { return new Failed { failure = failure }; }
            public void CleanCache() { }
        }

        // A whole answer that is no bundle comes back the same when asked
        // again: given up after one request, in one error line; a transfer
        // that failed is asked for again.
        [TestCase("Bad file length.", 1)]
        [TestCase("Invalid Orvex Web File (Can't parse header).", 1)]
        [TestCase("transfer closed with 2048 bytes remaining to read", 2)]
        public void ABundleAnsweredWholeButDamagedIsGivenUpAtOnce(string error, int requests)
        {
            ServeBundles("{\"bundles\":{\"b1\":{\"version\":1}}}", "bundles/b1");
            var cache = new FailingBundleCache { failure = error };
            FoundationServices.BundleCache = cache;
            StartDownloader();

            Assert.IsTrue(Frames.RunUntil(() => BundleDownloader.DownloadsDone, 1500));
            Assert.AreEqual(requests, cache.requests);
            Assert.IsFalse(PlayerPrefs.HasKey("bundles/b1"));
            Assert.AreEqual(1, FoundationFixture.Logged(0, "BundleDownloader: the download of "), "one error line");
        }

        [Test]
        public void ABundleCutShortOrFailingIsNeverRecordedAsInstalled()
        {
            ServeBundles("{\"bundles\":{\"cut\":{\"version\":1},\"broken\":{\"version\":1}}}");
            host.Serve("/bundles/bundles/cut.bundle", new byte[4096]).truncated = true;
            host.Serve("/bundles/bundles/broken.bundle", "x").status = 500;
            StartDownloader();

            Assert.IsTrue(Frames.RunUntil(() => BundleDownloader.DownloadsDone, 1500));
            Assert.AreEqual(BundleDownloader.BundleAttempts, host.Requests("/bundles/bundles/cut.bundle"));
            Assert.AreEqual(BundleDownloader.BundleAttempts, host.Requests("/bundles/bundles/broken.bundle"));
            Assert.IsFalse(PlayerPrefs.HasKey("bundles/cut"));
            Assert.IsFalse(PlayerPrefs.HasKey("bundles/broken"));
            Assert.AreEqual(0, downloader.DoneCount);
            Assert.IsFalse(File.Exists(WwwBundleCache.CachePath(BundleDownloader.BundleUrl("bundles", "cut"), 1)));
        }

        [Test]
        public void AManifestWithoutAVersionKeepsTheManifestVersion()
        {
            Assert.IsTrue(BundleDownloader.ParseManifest("{\"bundles\":{\"a\":{\"version\":2}}}"));
            Assert.AreEqual(0, BundleDownloader.GetManifestVersion(), "a first run starts at 0");
            Assert.IsTrue(BundleDownloader.ParseManifest("{\"manifest\":[{\"version\":9}]}"));
            Assert.IsTrue(BundleDownloader.ParseManifest("{\"manifest\":[],\"bundles\":{\"a\":{\"version\":3}}}"));
            Assert.AreEqual(9, BundleDownloader.GetManifestVersion());
            Assert.AreEqual(3, BundleDownloader.GetPrimaryVersion("a"), "a later parse overwrites a version");
            Assert.AreEqual(1, BundleDownloader.GetPrimaryVersion("unknown"));
            Assert.AreEqual(1, BundleDownloader.GetSecondaryVersion("unknown"));
            Assert.AreEqual(1, BundleDownloader.GetCategoryVersion("none", "a"));
            Assert.AreEqual(1, BundleDownloader.GetInstalledVersion("bundles", "a"));
            Assert.IsFalse(BundleDownloader.IsInstalled("bundles", "a", 3));
            Assert.IsFalse(BundleDownloader.ParseManifest("not json"));
        }

        [Test]
        public void ManifestNamesThatCouldLeaveTheirFolderAreRefused()
        {
            Assert.IsTrue(BundleDownloader.ParseManifest(
                "{\"bundles\":{\"../up\":{\"version\":5},\"a/b\":{\"version\":5},\"\":{\"version\":5},\"ok\":{\"version\":5}}," +
                "\"categories\":{\"..\":{\"x\":{\"version\":5}},\"city\":{\"c\\\\d\":{\"version\":5},\"c\":{\"version\":5}}}}"));
            Assert.AreEqual(5, BundleDownloader.GetPrimaryVersion("ok"));
            foreach (string name in new[] { "../up", "a/b", "" })
                Assert.AreEqual(1, BundleDownloader.GetPrimaryVersion(name), name);
            Assert.AreEqual(1, BundleDownloader.GetCategoryVersion("..", "x"));
            Assert.AreEqual(1, BundleDownloader.GetCategoryVersion("city", "c\\d"));
            Assert.AreEqual(5, BundleDownloader.GetCategoryVersion("city", "c"));
        }

        [Test]
        public void InstalledVersionsForAPathComeFromTheBundleUrl()
        {
            PlayerPrefs.SetInt("city/c1", 7);
            Assert.AreEqual(7, BundleDownloader.GetInstalledVersionForPath(BundleDownloader.BundleUrl("city", "c1")));
            Assert.AreEqual(1, BundleDownloader.GetInstalledVersionForPath(BundleDownloader.BundleUrl("city", "c2")));
        }
    }
}
