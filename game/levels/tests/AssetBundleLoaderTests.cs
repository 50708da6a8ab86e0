using System.Collections;
using System.Collections.Generic;
using System.IO;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    [TestFixture]
    public class AssetBundleLoaderTests : RaceTest
    {
        ContentHost host;
        string folder;
        string contentBase;

        [SetUp]
        public void Begin()
        {
            AssetBundleLoader.ResetState();
            StartupStepGate.Release();
            host = new ContentHost();
            contentBase = BundleSettings.ContentBase;
            BundleSettings.ContentBase = host.Url("/bundles/");
            BundleSettings.BundlesEnabled = false;
            folder = Path.Combine(Application.temporaryCachePath, "loader-tests");
            Directory.CreateDirectory(folder);
            Caching.CleanCache();
        }

        [TearDown]
        public void End()
        {
            AssetBundleLoader.UnloadAllBundles();
            AssetBundleLoader.ResetState();
            BundleSettings.BundlesEnabled = false;
            BundleSettings.ContentBase = contentBase;
            host.Dispose();
            Directory.Delete(folder, true);
            Caching.CleanCache();
        }

        string LocalBundle(string name)
        {
            string path = Path.Combine(folder, name);
            File.WriteAllBytes(path, BundleProbe.BundleBytes(0));
            return "file://" + path;
        }

        // Runs the routines on the app's routine host until all have ended.
        internal static bool RunAll(params IEnumerator[] routines)
        {
            int finished = 0;
            foreach (IEnumerator routine in routines)
                PersistentCoroutineHost.Get().StartCoroutine(Track(routine, () => ++finished));
            return Frames.RunUntil(() => finished == routines.Length);
        }

        internal static IEnumerator Track(IEnumerator routine, System.Action done)
        {
            yield return PersistentCoroutineHost.Get().StartCoroutine(routine);
            done();
        }

        [Test]
        public void TheSameKeyRequestedTwiceAtOnceLoadsOnceInBothModes()
        {
            string local = LocalBundle("a.bundle");
            Assert.IsTrue(RunAll(AssetBundleLoader.CreateBundleLoadRoutine(local, 1, 3),
                                 AssetBundleLoader.CreateBundleLoadRoutine(local, 1, 3)));
            Assert.AreEqual(1, AssetBundleLoader.registry.Count);
            Assert.IsNotNull(AssetBundleLoader.GetLoadedBundle(local, 1));
            Assert.IsEmpty(AssetBundleLoader.loadingKeys);

            // One bundle's content can be loaded once at a time.
            AssetBundleLoader.UnloadAllBundles();
            Frames.Run(1);
            BundleSettings.BundlesEnabled = true;
            host.Serve("/r.bundle", BundleProbe.BundleBytes(0)).delayMilliseconds = 100;
            string remote = host.Url("/r.bundle");
            Assert.IsTrue(RunAll(AssetBundleLoader.CreateBundleLoadRoutine(remote, 1, 3),
                                 AssetBundleLoader.CreateBundleLoadRoutine(remote, 1, 3)));
            Assert.AreEqual(1, host.Requests("/r.bundle"));
            Assert.IsNotNull(AssetBundleLoader.GetLoadedBundle(remote, 1));
            AssetBundleLoader.UnloadAllBundles();
            Frames.Run(1);
            Assert.IsTrue(RunAll(AssetBundleLoader.CreateBundleLoadRoutine(remote, 2, 3)));
            Assert.IsNotNull(AssetBundleLoader.GetLoadedBundle(remote, 2));
            Assert.AreEqual(2, host.Requests("/r.bundle"));
            Assert.AreEqual(3, AssetBundleLoader.registry.Count, "another version is another record");
            Assert.IsTrue(AssetBundleLoader.registry.ContainsKey(remote + "2"));
        }

        // A bundle the application carries is read from its file while
        // bundles come from the server too: the file read afresh (changed
        // under the same version) and never through the bundle cache.
        [Test]
        public void AFileAddressIsReadFromItsFileAlsoInRemoteMode()
        {
            BundleSettings.BundlesEnabled = true;
            string local = LocalBundle("carried.bundle");
            Assert.IsTrue(RunAll(AssetBundleLoader.CreateBundleLoadRoutine(local, 1, 4)));
            Assert.IsNotNull(AssetBundleLoader.GetLoadedBundle(local, 1));
            AssetBundleLoader.UnloadBundle(local, 1);
            Frames.Run(1);
            File.WriteAllText(Path.Combine(folder, "carried.bundle"), "no bundle any more");
            LogProbe.LogStart();
            Assert.IsTrue(RunAll(AssetBundleLoader.CreateBundleLoadRoutine(local, 1, 4)));
            Assert.IsNull(AssetBundleLoader.GetLoadedBundle(local, 1), "the changed file, not a cached copy");
            Assert.AreEqual(1, FoundationFixture.Logged(0, local));
        }

        [Test]
        public void AFailedDownloadLeavesARecordWithoutABundle()
        {
            string missing = "file://" + Path.Combine(folder, "missing.bundle");
            BundleSettings.BundlesEnabled = true;
            host.Serve("/gone.bundle", "x").status = 404;
            host.Serve("/short.bundle", BundleProbe.BundleBytes(0)).truncated = true;
            var cases = new[] { new[] { "0", missing }, new[] { "1", host.Url("/gone.bundle") }, new[] { "1", host.Url("/short.bundle") } };
            foreach (string[] c in cases)
            {
                BundleSettings.BundlesEnabled = c[0] == "1";
                LogProbe.LogStart();
                Assert.IsTrue(RunAll(AssetBundleLoader.CreateBundleLoadRoutine(c[1], 1, 3)), c[1]);
                Assert.IsTrue(AssetBundleLoader.registry.ContainsKey(c[1] + "1"), c[1]);
                Assert.IsNull(AssetBundleLoader.registry[c[1] + "1"].Bundle, c[1]);
                Assert.Greater(LogProbe.LogEntryCount(), 0, "the failure is logged: " + c[1]);
            }

            // A cut-short download was not kept: the whole one is fetched again.
            AssetBundleLoader.UnloadBundle(host.Url("/short.bundle"), 1);
            host.Serve("/short.bundle", BundleProbe.BundleBytes(0));
            int before = host.Requests("/short.bundle");
            Assert.IsTrue(RunAll(AssetBundleLoader.CreateBundleLoadRoutine(host.Url("/short.bundle"), 1, 3)));
            Assert.IsNotNull(AssetBundleLoader.GetLoadedBundle(host.Url("/short.bundle"), 1));
            Assert.Greater(host.Requests("/short.bundle"), before);
        }

        [Test]
        public void UnloadAllKeepsTheRecordsAndLookUpsLogAndGiveNone()
        {
            string local = LocalBundle("b.bundle");
            Assert.IsTrue(RunAll(AssetBundleLoader.CreateBundleLoadRoutine(local, 1, 1)));
            AssetBundleLoader.UnloadAllBundles();
            Frames.Run(1);
            LogProbe.LogStart();
            Assert.IsNull(AssetBundleLoader.GetLoadedBundle(local, 1));
            Assert.AreEqual(1, LogProbe.LogEntryCount());
            Assert.AreEqual(1, AssetBundleLoader.registry.Count);
            LogProbe.LogStart();
            Assert.IsNull(AssetBundleLoader.GetLoadedBundle("never", 1));
            Assert.AreEqual(0, LogProbe.LogEntryCount(), "an unknown key is no error");
            File.Delete(Path.Combine(folder, "b.bundle"));
            Assert.IsTrue(RunAll(AssetBundleLoader.CreateBundleLoadRoutine(local, 1, 1)));
            Assert.AreEqual(1, AssetBundleLoader.registry.Count, "the kept record ends a new load at once");
        }

        static void Record(string name, int level)
        {
            AssetBundleLoader.registry[AssetBundleLoader.BundleKey(name, 1)] = new LoadedBundle(name, 1, level);
        }

        [Test]
        public void UnloadByLevelRemovesTheLevelsAtOrBelowAndTheirDestroyedPrefabs()
        {
            for (int level = 1; level <= 4; ++level)
                Record("level" + level, level);
            GameObject kept = RaceFixture.Make("kept");
            GameObject destroyed = RaceFixture.Make("destroyed");
            AssetBundleLoader.PrefabTable["kept"] = kept;
            AssetBundleLoader.PrefabTable["destroyed"] = destroyed;

            AssetBundleLoader.UnloadBundlesAtOrBelow(1);
            CollectionAssert.AreEquivalent(new[] { "level21", "level31", "level41" }, AssetBundleLoader.registry.Keys);
            Object.DestroyImmediate(destroyed);
            AssetBundleLoader.UnloadBundlesAtOrBelow(3);
            CollectionAssert.AreEquivalent(new[] { "level41" }, AssetBundleLoader.registry.Keys);
            CollectionAssert.AreEquivalent(new[] { "kept" }, AssetBundleLoader.PrefabTable.Keys);
        }

        // A race's rider bundle goes with the race's level and is named as
        // it goes; a record without a bundle unloads silently, a bundle kept
        // above the level stays; the next load reads the file again. (The
        // probe's bundles share their files: one is loaded at a time.)
        [Test]
        public void UnloadByLevelNamesEachLiveBundleItUnloads()
        {
            string rider = LocalBundle("rider.bundle");
            Assert.IsTrue(RunAll(AssetBundleLoader.CreateBundleLoadRoutine(rider, 1, 3)));
            Record("failed", 3);
            LogProbe.LogStart();
            AssetBundleLoader.UnloadBundlesAtOrBelow(3);
            Assert.AreEqual(1, CountLogged("AssetBundleLoader: unloaded " + rider));
            Assert.AreEqual(1, CountLogged("AssetBundleLoader: unloaded "), "the record without a bundle is not named");
            Assert.IsNull(AssetBundleLoader.GetLoadedBundle(rider, 1));
            Assert.AreEqual(0, AssetBundleLoader.registry.Count);

            string kept = LocalBundle("kept.bundle");
            Assert.IsTrue(RunAll(AssetBundleLoader.CreateBundleLoadRoutine(kept, 1, 4)));
            LogProbe.LogStart();
            AssetBundleLoader.UnloadBundlesAtOrBelow(3);
            Assert.AreEqual(0, CountLogged("AssetBundleLoader: unloaded "), "kept above the level");
            Assert.IsNotNull(AssetBundleLoader.GetLoadedBundle(kept, 1));
            AssetBundleLoader.UnloadBundlesAtOrBelow(4);
            LogProbe.LogStart();
            Assert.IsTrue(RunAll(AssetBundleLoader.CreateBundleLoadRoutine(rider, 1, 3)));
            Assert.AreEqual(1, CountLogged("AssetBundleLoader: loaded " + rider), "read again");
            Assert.IsNotNull(AssetBundleLoader.GetLoadedBundle(rider, 1));
        }

        [Test]
        public void DemoteAndRaiseChangeOnlyTheirRecords()
        {
            Record("rider_a", 4);
            Record("board_a", 4);
            Record("rider_b", 2);
            AssetBundleLoader.DemoteBundles(2);
            AssetBundleLoader.DemoteBundles(-1);
            Assert.AreEqual(4, AssetBundleLoader.registry["rider_a1"].Level, "other kinds change nothing");
            Assert.AreEqual(4, AssetBundleLoader.registry["board_a1"].Level);
            AssetBundleLoader.DemoteBundles(1);
            Assert.AreEqual(3, AssetBundleLoader.registry["board_a1"].Level);
            Assert.AreEqual(4, AssetBundleLoader.registry["rider_a1"].Level);
            AssetBundleLoader.DemoteBundles(0);
            Assert.AreEqual(3, AssetBundleLoader.registry["rider_a1"].Level);
            Assert.AreEqual(2, AssetBundleLoader.registry["rider_b1"].Level, "only level 4 is demoted");
            AssetBundleLoader.RaiseBundleLevel("rider_b", 3, 1);
            AssetBundleLoader.RaiseBundleLevel("rider_b", 1, 1);
            Assert.AreEqual(3, AssetBundleLoader.registry["rider_b1"].Level, "never lowered");
        }

        [Test]
        public void TheServerRoutineTrimsOneSeparatorAndRefusesPaths()
        {
            BundleSettings.BundlesEnabled = true;
            string path = "/bundles/riders/rider_a" + BundleDownloader.BundleExtension;
            host.Serve(path, BundleProbe.BundleBytes(0));
            IEnumerator gated = StartupStepGate.Acquire("other step", "other");
            while (gated.MoveNext()) { }
            bool done = false;
            PersistentCoroutineHost.Get().StartCoroutine(Track(AssetBundleLoader.CreateServerBundleLoadRoutine("rider_a", "/riders/", "/rider_a", 1, 3), () => done = true));
            Frames.Run(5);
            Assert.AreEqual(0, host.Requests(path), "the gate is held by another step");
            StartupStepGate.Release();
            Assert.IsTrue(Frames.RunUntil(() => done));
            Assert.AreEqual(1, host.Requests(path));
            Assert.IsNotNull(AssetBundleLoader.GetLoadedBundle("rider_a", 1));
            Assert.IsFalse(StartupStepGate.Busy, "the gate is released");

            foreach (string file in new[] { "../secret.bundle", "x/y.bundle", "//y.bundle", "..", "a\\b" })
            {
                LogProbe.LogStart();
                Assert.IsTrue(RunAll(AssetBundleLoader.CreateServerBundleLoadRoutine("bad", "riders", file, 1, 3)), file);
                Assert.IsFalse(AssetBundleLoader.registry.ContainsKey("bad1"), file);
                Assert.AreEqual(1, LogProbe.LogEntryCount(), file);
            }
            Assert.AreEqual(1, host.TotalRequests());
        }

        [Test]
        public void BundleAddressesFollowTheMode()
        {
            StringAssert.StartsWith("file://" + Application.streamingAssetsPath, AssetBundleLoader.BuildBundleUrl("x.bundle"));
            StringAssert.EndsWith("/x.bundle", AssetBundleLoader.BuildBundleUrl("x.bundle"));
            BundleSettings.BundlesEnabled = true;
            Assert.AreEqual(BundleSettings.ContentBase + "x.bundle", AssetBundleLoader.BuildBundleUrl("x.bundle"));
        }

        [Test]
        public void SlotObjectsAreHandedOutInOrder()
        {
            AssetBundleLoader loader = RaceFixture.Make("loader").AddComponent<AssetBundleLoader>();
            for (int i = 0; i < AssetBundleLoader.SlotCount; ++i)
                loader.slotObjects[i] = RaceFixture.Make("slot" + i);
            for (int i = 0; i < AssetBundleLoader.SlotCount; ++i)
                Assert.AreSame(loader.slotObjects[i], loader.NextSlotObject());
            Assert.IsNull(loader.NextSlotObject(), "past the slots");
        }

        [Test]
        public void AShaderNameIsLookedUpOnceAlsoWhenMissing()
        {
            var asked = new List<string>();
            System.Func<string, Shader> find = MaterialShaderFixer.Find;
            MaterialShaderFixer.Find = name => { asked.Add(name); return null; };
            try
            {
                Assert.IsNull(MaterialShaderFixer.GetShader("No/Such Shader"));
                Assert.IsNull(MaterialShaderFixer.GetShader("No/Such Shader"));
                CollectionAssert.AreEqual(new[] { "No/Such Shader" }, asked);
            }
            finally
            {
                MaterialShaderFixer.Find = find;
            }
            MaterialShaderFixer.FixMaterialShader(null);
            AssetBundleLoader.FixMaterials(null);
        }

        [Test]
        public void FailedStartUpDownloadsLeaveTheSharedBundlesUnsetAndTheGateFree()
        {
            LogProbe.LogStart();
            RaceFixture.Make("loader").AddComponent<AssetBundleLoader>();
            Assert.IsTrue(Frames.RunUntil(() => CountLogged(" failed: ") >= 4), "shared A and B, start-up prefab, materials");
            Frames.Run(3);
            Assert.IsFalse(StartupStepGate.Busy);
            Assert.IsFalse(AssetBundleLoader.AreSharedBundlesLoaded);
            Assert.IsNull(AssetBundleLoader.GetSharedPrefabA());
            Assert.IsNull(AssetBundleLoader.StartupPrefab);

            // A loader that goes away while it holds the gate frees it.
            AssetBundleLoader second = RaceFixture.Make("second").AddComponent<AssetBundleLoader>();
            IEnumerator gate = StartupStepGate.Acquire(second, "held");
            while (gate.MoveNext()) { }
            Object.DestroyImmediate(second.gameObject);
            Assert.IsFalse(StartupStepGate.Busy);
        }

        [Test]
        public void AStartUpPrefabBundleWithoutThePrefabIsNamedAndLeavesNoPrefab()
        {
            string file = Path.Combine(Application.streamingAssetsPath, AssetBundleLoader.StartupFile);
            Directory.CreateDirectory(Application.streamingAssetsPath);
            File.WriteAllBytes(file, BundleProbe.BundleBytes(0));
            try
            {
                LogProbe.LogStart();
                RaceFixture.Make("loader").AddComponent<AssetBundleLoader>();
                string expected = "AssetBundleLoader: " + AssetBundleLoader.StartupFile + " holds no " +
                                  AssetBundleLoader.StartupPrefabName;
                Assert.IsTrue(Frames.RunUntil(() => Logged(expected) && Logged(AssetBundleLoader.MaterialsFile)), "named");
                Frames.Run(3);
                Assert.IsNull(AssetBundleLoader.StartupPrefab);
                // The gate went on to the materials' step and is free again.
                Assert.IsFalse(StartupStepGate.Busy);
            }
            finally
            {
                File.Delete(file);
            }
        }

        static bool Logged(string text)
        {
            return CountLogged(text) > 0;
        }

        static int CountLogged(string text)
        {
            int count = 0;
            for (int i = 0; i < LogProbe.LogEntryCount(); ++i)
                if (LogProbe.LogEntryMessage(i).Contains(text))
                    ++count;
            return count;
        }

        [TestCase(null, false)]
        [TestCase("dunes", true)]
        public void ASceneLoadWithAnotherTileSetDropsTheRacesBundles(string level, bool dropped)
        {
            if (level != null)
                GameUtility.SetPrefString(CountedItemCatalog.DocumentKey, "{\"classic\": {\"level\": \"" + level + "\"}}");
            AssetBundleLoader.registry["a1"] = new LoadedBundle("a", 1, 3);
            AssetBundleLoader.registry["b1"] = new LoadedBundle("b", 1, 4);
            AssetBundleLoader loader = RaceFixture.Make("loader").AddComponent<AssetBundleLoader>();
            loader.OnLevelWasLoaded(0);
            Assert.AreEqual(!dropped, AssetBundleLoader.registry.ContainsKey("a1"));
            Assert.IsTrue(AssetBundleLoader.registry.ContainsKey("b1"));
        }
    }
}
