using System.Collections.Generic;
using System.IO;
using System.Threading;
using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    // The plug-in channel (off unless switched on), its groups, the bundle
    // paths and the bundle file reader.
    [TestFixture]
    public class BundleChannelTests
    {
        // The native plug-in, answering from a worker thread as it would.
        sealed class TestBundlePlugin : IBundlePlugin
        {
            public readonly List<string> started = new List<string>();
            public DataReceivedCallback data;
            public ErrorReceivedCallback error;
            public bool answer = true;

            public void StartBundleDownload(string url)
            {
                started.Add(url);
                if (answer)
                    OnWorker(() => data(url));
                else
                    OnWorker(() => error(url, "offline"));
            }

            public void SetCallbacks(DataReceivedCallback dataCallback, ErrorReceivedCallback errorCallback)
            {
                data = dataCallback;
                error = errorCallback;
            }

            public static void OnWorker(System.Action report)
            {
                var worker = new Thread(() => report());
                worker.Start();
                worker.Join();
            }
        }

        TestBundlePlugin plugin;
        int mainThread;

        [SetUp]
        public void Begin()
        {
            FoundationFixture.Reset();
            BundleDownloader.ClearState();
            BundleDownloader.Wait = seconds => null;
            plugin = new TestBundlePlugin();
            FoundationServices.BundlePlugin = plugin;
            BundleSettings.PluginChannelEnabled = true;
            BundleSettings.ContentBase = "http://content.test/bundles/";
            BundleDownloader.ConnectPluginChannel();
            mainThread = Thread.CurrentThread.ManagedThreadId;
            OrvexEngine.Tests.LogProbe.LogStart();
        }

        [TearDown]
        public void End()
        {
            OrvexEngine.Tests.LogProbe.LogStop();
            BundleSettings.PluginChannelEnabled = false;
            BundleSettings.BundlesEnabled = false;
            BundleSettings.ContentBase = "https://content.trevan-games.example/bundles/";
            BundleDownloader.Wait = seconds => new WaitForSeconds(seconds);
            FoundationServices.BundlePlugin = new NativeBundlePlugin();
            BundleDownloader.ClearState();
        }

        [Test]
        public void ReceivedDataReachesListenersOnTheMainThreadWithDirectoryAndFile()
        {
            var heard = new List<string>();
            int listenerThread = -1;
            EventBus.AddListener("a/b/c.x", this, payload =>
            {
                listenerThread = Thread.CurrentThread.ManagedThreadId;
                heard.Add(payload.Get<string>(0));
                heard.Add(payload.Get<string>(1));
            });
            TestBundlePlugin.OnWorker(() => plugin.data("a/b/c.x"));
            Assert.AreEqual(0, heard.Count, "nothing runs on the worker thread");

            Frames.Run(1);
            CollectionAssert.AreEqual(new[] { "b", "c.x" }, heard);
            Assert.AreEqual(mainThread, listenerThread);
            Assert.AreEqual("b/c", BundleGroup.ReceivedKey("b", "c.x"));
            Assert.AreEqual("b/plain", BundleGroup.ReceivedKey("b", "plain"));
        }

        [Test]
        public void AFailingUrlIsRequestedAgainABoundedNumberOfTimes()
        {
            plugin.answer = false;
            string url = BundleDownloader.BundleUrl("g", "n");
            BundleDownloader.StartDownload(url);
            Frames.Run(30);
            Assert.AreEqual(BundleDownloader.MaxPluginAttempts, plugin.started.Count);
            Assert.GreaterOrEqual(FoundationFixture.Logged(0, "giving up " + url), 1);
        }

        [Test]
        public void TheChannelIsOffByDefault()
        {
            BundleSettings.PluginChannelEnabled = false;
            BundleDownloader.StartDownload("http://content.test/bundles/g/n.bundle");
            Assert.AreEqual(0, plugin.started.Count);
        }

        [Test]
        public void AReceivedUrlWithAPathOutsideItsFolderIsRefused()
        {
            bool heard = false;
            EventBus.AddListener("http://x/../..", this, payload => heard = true);
            TestBundlePlugin.OnWorker(() => plugin.data("http://x/../.."));
            Frames.Run(1);
            Assert.IsFalse(heard);
        }

        [Test]
        public void AGroupDownloadsOneAtATimeAndRecordsTheInstalledVersions()
        {
            var group = new BundleGroup();
            int items = 0;
            bool complete = false;
            group.SetOnItemDone(unused => ++items);
            group.SetOnComplete(() => complete = true);
            group.AddEntry(new BundleEntry("bundles", "bundles", "one", 3));
            group.AddEntry(new BundleEntry("bundles", "bundles", "two", 4));

            Assert.IsTrue(FoundationFixture.RunToEnd(group.Download()));
            Frames.Run(2);
            Assert.IsTrue(complete);
            Assert.AreEqual(2, items);
            Assert.AreEqual(2, plugin.started.Count);
            Assert.AreEqual(3, PlayerPrefs.GetInt("bundles/one", -1));
            Assert.AreEqual(4, PlayerPrefs.GetInt("bundles/two", -1));
            Assert.IsFalse(group.IsActive);
        }

        [Test]
        public void ACategoryCountedOutCompletesAgainForEveryFurtherFile()
        {
            var group = new CategoryBundleGroup();
            var completed = new List<string>();
            group.SetOnCategoryComplete(completed.Add);
            group.AddToCategory("city", new CategoryBundleEntry("categories", "city", "c1", 1));
            Assert.IsTrue(FoundationFixture.RunToEnd(group.Download()));
            CollectionAssert.AreEqual(new[] { "city" }, completed);
            Assert.AreEqual(1, PlayerPrefs.GetInt("city/c1", -1), "recorded before the group ended");

            group.OnBundleReceived(new EventPayload(new object[] { "city", "c1.bundle" }));
            CollectionAssert.AreEqual(new[] { "city", "city" }, completed);
        }

        [Test]
        public void ThePlannerPutsPriorityBundlesFirstAndSkipsWhatIsInstalled()
        {
            BundleDownloader.ParseManifest(
                "{\"manifest\":[{\"version\":2}],\"bundles\":{\"core_ui\":{\"version\":1},\"track\":{\"version\":1}}," +
                "\"extras\":{\"MenuMusic\":{\"version\":1}},\"categories\":{\"starter\":{\"s1\":{\"version\":1}}," +
                "\"desert\":{\"d1\":{\"version\":1}},\"done\":{\"x\":{\"version\":1}}}}");
            PlayerPrefs.SetInt("done/x", 1);
            PlayerPrefs.SetString("bundles_plan_categories", "{\"done\":{\"x\":1}}");
            var owner = new GameObject("BundleDownloader");
            BundleDownloader downloader = owner.AddComponent<BundleDownloader>();
            owner.SetActive(false);
            downloader.BuildGroupPlan();

            Assert.AreEqual(4, downloader.groups.Count);
            var priority = new List<string>();
            foreach (BundleEntry entry in downloader.groups[0].entries)
                priority.Add(entry.group + "/" + entry.name);
            CollectionAssert.AreEqual(new[] { "manifest/manifest", "bundles/core_ui", "extras/MenuMusic", "starter/s1" },
                                      priority);
            Assert.AreEqual("track", downloader.groups[1].entries[0].name);
            Assert.AreEqual(6, downloader.TotalCount);
            CollectionAssert.Contains(BundleDownloader.AvailableCategories, "done");
            OrvexEngine.Object.Destroy(owner);
            Frames.Run(1);
        }

        [Test]
        public void BundleUrlsFollowTheBundleSwitch()
        {
            BundleSettings.BundlesEnabled = true;
            Assert.AreEqual("http://content.test/bundles/Track/Track_scene.bundle", AssetPathHelper.GetBundleUrl(" Track ", 0));
            Assert.AreEqual("http://content.test/bundles/g/n.bundle", AssetPathHelper.GetCachedBundleUrl(" g ", "n "));

            BundleSettings.BundlesEnabled = false;
            string streaming = Application.streamingAssetsPath;
            string expectedBase = "file://" + streaming + (Directory.Exists(streaming) ? "" : "/Raw");
            Assert.AreEqual(expectedBase + "/track/track_scene.bundle", AssetPathHelper.GetBundleUrl("Track", 0));
            Assert.AreEqual(expectedBase + "/track/track_audio.bundle", AssetPathHelper.GetBundleUrl("Track", 2));

            foreach (int kind in new[] { 6, -1 })
            {
                Assert.AreEqual("", AssetPathHelper.BundleSuffix(kind));
                Assert.AreEqual("", AssetPathHelper.AssetSuffix(kind));
            }
            Assert.AreEqual("", AssetPathHelper.AssetSuffix(5));
        }

        [Test]
        public void TheFileReaderReadsOnItsThreadAndEndsWithAnErrorWhenItCannot()
        {
            string folder = Path.Combine(Application.persistentDataPath, "readers");
            Directory.CreateDirectory(folder);
            File.WriteAllBytes(Path.Combine(folder, "track.bundle"), new byte[] { 1, 2, 3 });
            FoundationServices.BundleCache = new WwwBundleCache();

            var reader = new BundleFileReader("readers", "track.bundle.v2");
            StringAssert.EndsWith("/readers/track.bundle", reader.FilePath);
            Assert.IsTrue(Frames.RunUntil(() => reader.IsDone, 100));
            CollectionAssert.AreEqual(new byte[] { 1, 2, 3 }, (byte[])reader.Result);

            var missing = new BundleFileReader("readers", "absent");
            Assert.IsTrue(Frames.RunUntil(() => missing.IsDone, 100), "a failed read ends the reader");
            Assert.IsNull(missing.Result);
            StringAssert.Contains("cannot read", missing.Error);

            foreach (string[] unsafeName in new[] { new[] { "..", "x" }, new[] { "readers", "../x" }, new[] { "", "x" } })
            {
                var refused = new BundleFileReader(unsafeName[0], unsafeName[1]);
                Assert.IsTrue(refused.IsDone);
                Assert.IsNotNull(refused.Error);
            }
            Directory.Delete(folder, true);
        }
    }
}
