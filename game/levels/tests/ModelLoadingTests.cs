using System.Collections;
using System.Collections.Generic;
using System.IO;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // Characters and boards built from the model bundles the data builder
    // wrote (GAME_MODEL_BUNDLES): read from the streaming-assets folder, or
    // from the loopback server through the bundle cache.
    [TestFixture]
    public class ModelLoadingTests : RaceTest
    {
        const string GameData = "{\"tables\": [ {\"rider_a\": {\"variants\": {\"red\": \"rider_a_red\", \"alternative\": \"rider_a_red\", \"default\": \"rider_a_red\"}}}, " +
                                "{\"board_b\": {\"variants\": {\"plain\": \"board_plain\", \"single\": \"board_single\", " +
                                "\"default\": \"board_plain\"}}} ]}";
        static readonly string[] BundleFiles = { "characters/rider_a_red.bundle", "boards/board_plain.bundle", "boards/board_single.bundle" };

        ContentHost host;
        string contentBase;
        readonly List<string> copied = new List<string>();

        static string Source
        {
            get { return System.Environment.GetEnvironmentVariable("GAME_MODEL_BUNDLES"); }
        }

        [SetUp]
        public void Begin()
        {
            if (string.IsNullOrEmpty(Source))
                Assert.Fail("GAME_MODEL_BUNDLES names no model bundles");
            AssetBundleLoader.ResetState();
            StartupStepGate.Release();
            GameUtility.SetPrefString(GameDataTables.DocumentKey, GameData);
            GameDataTables.Reset();
            host = new ContentHost();
            contentBase = BundleSettings.ContentBase;
            BundleSettings.ContentBase = host.Url("/bundles/");
            BundleSettings.BundlesEnabled = false;
            Caching.CleanCache();
            foreach (string file in BundleFiles)
            {
                string target = Path.Combine(Application.streamingAssetsPath, file);
                Directory.CreateDirectory(Path.GetDirectoryName(target));
                File.Copy(Path.Combine(Source, file), target, true);
                copied.Add(target);
                host.Serve("/bundles/" + file, File.ReadAllBytes(target));
            }
        }

        [TearDown]
        public void End()
        {
            if (host == null)
                return;
            AssetBundleLoader.UnloadAllBundles();
            AssetBundleLoader.ResetState();
            StartupStepGate.Release();
            BundleSettings.BundlesEnabled = false;
            BundleSettings.ContentBase = contentBase;
            host.Dispose();
            foreach (string file in copied)
                File.Delete(file);
            copied.Clear();
            Caching.CleanCache();
        }

        static bool RunAll(params IEnumerator[] routines)
        {
            return AssetBundleLoaderTests.RunAll(routines);
        }

        static GameObject Holder(string name)
        {
            GameObject holder = RaceFixture.Make(name);
            GameObject anchor = RaceFixture.Make(AssetBundleLoader.AnchorName);
            anchor.transform.parent = holder.transform;
            return holder;
        }

        static Transform Anchor(GameObject holder)
        {
            return holder.transform.Find(AssetBundleLoader.AnchorName);
        }

        [TestCase(false)]
        [TestCase(true)]
        public void TwoRacersWithOneCharacterShareItsBundleAndPrefab(bool remote)
        {
            BundleSettings.BundlesEnabled = remote;
            GameObject first = Holder("first");
            GameObject second = Holder("second");
            int done = 0;
            Assert.IsTrue(RunAll(
                AssetBundleLoader.CreateRacerSpawnRoutine(first, new RacerModelRequest(first, "rider_a", "red", "board_b", "plain"), true, () => ++done),
                AssetBundleLoader.CreateRacerSpawnRoutine(second, new RacerModelRequest(second, "rider_a", "red", "board_b", "plain"), false, () => ++done)));
            Assert.AreEqual(2, done);
            Assert.AreEqual(2, AssetBundleLoader.registry.Count, "one character and one board bundle");
            Assert.AreEqual(2, AssetBundleLoader.PrefabTable.Count);
            if (remote)
                Assert.AreEqual(1, host.Requests("/bundles/characters/rider_a_red.bundle"), "downloaded once");
            foreach (GameObject holder in new[] { first, second })
            {
                Assert.AreEqual(1, Anchor(holder).childCount, holder.name);
                Transform board = Anchor(holder).GetChild(0);
                StringAssert.StartsWith("board_plain", board.name);
                Transform character = board.Find(AssetBundleLoader.MainMountName).GetChild(0);
                StringAssert.StartsWith("rider_a_red", character.name);
                Assert.AreEqual(Vector3.zero, character.localPosition);
            }
            Assert.IsNotNull(AssetBundleLoader.lastRacerHolder);
            foreach (LoadedBundle record in AssetBundleLoader.registry.Values)
                Assert.AreEqual(3, record.Level, record.Name);
        }

        [Test]
        public void TheRunBuildsThePlayersRacerAndItsHolderSaysWhatItRaces()
        {
            SaveManager.Data.selectedItemIds[0] = "rider_a";
            SaveManager.Data.selectedItemIds[1] = "board_b";
            SelectionController selection = RaceFixture.Make("selection").AddComponent<SelectionController>();
            GameObject player = Holder("player");
            RacerCharacter character = player.AddComponent<RacerCharacter>();
            character.characterId = "rider_a";
            character.boardId = "board_b";
            RacerReadyFlag flag = player.AddComponent<RacerReadyFlag>();
            GameObject other = Holder("other");
            other.AddComponent<RacerCharacter>().characterId = "rider_a";
            other.GetComponent<RacerCharacter>().boardId = "board_z";
            selection.Slots[0].racer = player;
            selection.Slots[1].racer = other;

            RaceFixture.Make("run").AddComponent<AssetSetLoader>();
            Assert.IsTrue(Frames.RunUntil(() => flag.ready), "the loader's start builds the player's racer");
            Assert.AreEqual(AssetSetLoader.AlternativeBoardVariant, character.characterVariant, "a board other than the default");
            Assert.AreEqual("board_b", character.boardId);
            StringAssert.StartsWith("board_plain", Anchor(player).GetChild(0).name);
            Assert.AreEqual(0, Anchor(other).childCount, "another board than the selected one is not built");

            GameObject preview = Holder("preview");
            RacerReadyFlag previewFlag = preview.AddComponent<RacerReadyFlag>();
            RacerCharacter previewCharacter = preview.AddComponent<RacerCharacter>();
            Assert.IsTrue(RunAll(AssetBundleLoader.CreateRacerPreviewRoutine(
                new RacerModelRequest(preview, "rider_a", "red", "board_b", "plain"), null)));
            Assert.AreEqual(1, Anchor(preview).childCount);
            Assert.IsFalse(previewFlag.ready, "a preview is no racer");
            Assert.IsNull(previewCharacter.characterId);
        }

        [Test]
        public void OpponentsUpToTheFirstEmptySlotGetTheirRecordsModels()
        {
            SaveManager.Data.selectedItemIds[0] = "rider_z";
            AssetSetLoader.preparedRecords.Clear();
            AssetSetLoader.preparedRecords.Add(new RacerLoadRequest
                { itemId = "rider_a", variant = "red", texts = new[] { "board_b", AssetSetLoader.DefaultBoardVariant } });
            AssetSetLoader loader = RaceFixture.Make("run").AddComponent<AssetSetLoader>();
            var flags = new List<RacerReadyFlag>();
            foreach (string id in new[] { "rider_a", "rider_q", null, "rider_a" })
            {
                if (id == null)
                {
                    flags.Add(null);
                    continue;
                }
                GameObject holder = Holder("holder " + flags.Count);
                holder.AddComponent<RacerCharacter>().characterId = id;
                flags.Add(holder.AddComponent<RacerReadyFlag>());
                loader.racerHolders[flags.Count - 1] = holder;
            }
            try
            {
                loader.SpawnOpponentModels();
                Assert.IsTrue(Frames.RunUntil(() => flags[0].ready));
                Frames.Run(5);
            }
            finally
            {
                AssetSetLoader.preparedRecords.Clear();
            }
            Assert.AreEqual("red", flags[0].GetComponent<RacerCharacter>().characterVariant);
            Assert.IsFalse(flags[1].ready, "no record of its character");
            Assert.IsFalse(flags[3].ready, "behind an empty slot");
        }

        [Test]
        public void TheDataCodeSetsUpEachNewModelBeforeItIsMounted()
        {
            var setUp = new List<string>();
            System.Action<GameObject> board = AssetBundleLoader.SetupBoard, character = AssetBundleLoader.SetupCharacter;
            AssetBundleLoader.SetupBoard = m => setUp.Add("board " + m.name + " mounted " + (m.transform.parent != null));
            AssetBundleLoader.SetupCharacter = m => setUp.Add("character " + m.name + " mounted " + (m.transform.parent != null));
            try
            {
                GameObject holder = Holder("holder");
                Assert.IsTrue(RunAll(AssetBundleLoader.CreateRacerSpawnRoutine(
                    holder, new RacerModelRequest(holder, "rider_a", "red", "board_b", "plain"), false, null)));
            }
            finally
            {
                AssetBundleLoader.SetupBoard = board;
                AssetBundleLoader.SetupCharacter = character;
            }
            CollectionAssert.AreEqual(new[] { "board board_plain(Clone) mounted False", "character rider_a_red(Clone) mounted False" }, setUp);
        }

        [Test]
        public void ABoardWithOnlyTheMainMountUsesItForBoth()
        {
            RacerController racer = RaceFixture.MakeRacer(RacerTags.PlayerTag, "racer");
            GameObject anchor = RaceFixture.Make(AssetBundleLoader.AnchorName);
            anchor.transform.parent = racer.transform;
            Assert.IsTrue(RunAll(AssetBundleLoader.CreateRacerSpawnRoutine(
                racer.gameObject, new RacerModelRequest(racer.gameObject, "rider_a", "red", "board_b", "single"), false, null)));
            Transform mount = anchor.transform.GetChild(0).Find(AssetBundleLoader.MainMountName);
            Assert.AreEqual(1, mount.childCount, "the character sits on the main mount");
            Assert.AreSame(mount, racer.modelExtra, "the second mount falls back to the main one");
        }

        [Test]
        public void ADisplayModelReplacesThePreviousOneAndLoadsAgainAfterAnUnload()
        {
            var qualities = new List<BlendWeights>();
            System.Action<BlendWeights> setQuality = AssetBundleLoader.SetSkinQuality;
            AssetBundleLoader.SetSkinQuality = qualities.Add;
            try
            {
                ShowAndReload();
            }
            finally
            {
                AssetBundleLoader.SetSkinQuality = setQuality;
            }
            CollectionAssert.AreEqual(new[] { BlendWeights.FourBones, BlendWeights.FourBones }, qualities);
        }

        void ShowAndReload()
        {
            AssetBundleLoader loader = RaceFixture.Make("loader").AddComponent<AssetBundleLoader>();
            GameObject parent = RaceFixture.Make("stage");
            GameObject previous = RaceFixture.Make("previous");
            GameObject shown = null;
            Assert.IsTrue(RunAll(loader.CreateLoadRoutine(0, "rider_a", "red", parent.transform, previous, m => shown = m, 0)));
            Assert.IsTrue(previous == null, "the previous model is destroyed");
            Assert.IsNotNull(shown);
            Assert.AreSame(parent.transform, shown.transform.parent);
            Assert.AreEqual(new Vector3(10f, 10f, 10f), shown.transform.localScale);
            Assert.AreEqual(Quaternion.identity, shown.transform.localRotation);
            string address = AssetBundleLoader.BuildBundleUrl("characters/rider_a_red.bundle");
            Assert.AreEqual(1, AssetBundleLoader.registry[AssetBundleLoader.BundleKey(address, 1)].Level);

            AssetBundleLoader.UnloadBundlesAtOrBelow(1);
            Assert.IsEmpty(AssetBundleLoader.registry);
            Assert.IsEmpty(AssetBundleLoader.PrefabTable, "the destroyed prefab leaves the table");
            GameObject again = null;
            Assert.IsTrue(RunAll(loader.CreateLoadRoutine(0, "rider_a", "red", parent.transform, shown, m => again = m, 0)));
            Assert.IsNotNull(again, "loaded again");
            Assert.IsNotNull(AssetBundleLoader.GetLoadedPrefab("rider_a", "red"));
        }

        // A menu screen without a loader of its own still shows the model.
        [Test]
        public void ADisplayModelLoadsInASceneWithoutALoader()
        {
            Assert.IsFalse(AssetBundleLoader.Exists);
            GameObject parent = RaceFixture.Make("stage");
            GameObject shown = null;
            Assert.IsTrue(RunDisplayLoad(parent, m => shown = m));
            Assert.IsNotNull(shown);
            Assert.AreSame(parent.transform, shown.transform.parent);
            Assert.AreEqual(new Vector3(10f, 10f, 10f), shown.transform.localScale);
        }

        [TestCase("missing")]
        [TestCase("damaged")]
        public void ADisplayModelWhoseBundleFailsIsNamedInOneErrorAndShowsNothing(string failure)
        {
            string file = Path.Combine(Application.streamingAssetsPath, "characters/rider_a_red.bundle");
            if (failure == "missing")
                File.Delete(file);
            else
                File.WriteAllText(file, "not a bundle");
            GameObject parent = RaceFixture.Make("stage");
            bool called = false;
            LogProbe.LogStart();
            Assert.IsTrue(RunDisplayLoad(parent, m => called = true));
            var errors = new List<string>();
            for (int i = 0; i < LogProbe.LogEntryCount(); ++i)
                if (LogProbe.LogEntryType(i) == 0)
                    errors.Add(LogProbe.LogEntryMessage(i));
            LogProbe.LogStop();
            Assert.IsFalse(called, "no model to show");
            Assert.AreEqual(0, parent.transform.childCount);
            Assert.AreEqual(1, errors.Count, string.Join("\n", errors.ToArray()));
            StringAssert.Contains("characters/rider_a_red.bundle", errors[0]);
        }

        // The test host sets no skin quality.
        static bool RunDisplayLoad(GameObject parent, System.Action<GameObject> done)
        {
            System.Action<BlendWeights> setQuality = AssetBundleLoader.SetSkinQuality;
            AssetBundleLoader.SetSkinQuality = weights => { };
            try
            {
                return RunAll(AssetBundleLoader.CreateDisplayModelRoutine(0, "rider_a", "red", parent.transform, null, done, 2));
            }
            finally
            {
                AssetBundleLoader.SetSkinQuality = setQuality;
            }
        }

        static int CharacterLevel()
        {
            foreach (LoadedBundle record in AssetBundleLoader.registry.Values)
                if (record.Name.Contains("rider_a_red"))
                    return record.Level;
            Assert.Fail("no character bundle record");
            return 0;
        }

        // A model's bundle takes the highest level asked for, whether the
        // request comes later or in the same frame as the first load.
        [TestCase(new[] { 2 }, new[] { 3 }, 3)]
        [TestCase(new[] { 2 }, new[] { 3, 1 }, 3)]
        [TestCase(new[] { 2, 3 }, new int[0], 3)]
        [TestCase(new[] { 3, 2 }, new int[0], 3)]
        [TestCase(new[] { 2, 1 }, new int[0], 2)]
        public void AModelsBundleKeepsTheHighestRequestedLevel(int[] sameFrame, int[] later, int expected)
        {
            var first = new List<IEnumerator>();
            foreach (int level in sameFrame)
                first.Add(AssetBundleLoader.CreateModelAssetLoadRoutine("rider_a", "red", 0, level));
            Assert.IsTrue(RunAll(first.ToArray()));
            foreach (int level in later)
                Assert.IsTrue(RunAll(AssetBundleLoader.CreateModelAssetLoadRoutine("rider_a", "red", 0, level)));
            Assert.AreEqual(1, AssetBundleLoader.registry.Count, "fetched once");
            Assert.AreEqual(expected, CharacterLevel());
            Assert.IsNotNull(AssetBundleLoader.GetLoadedPrefab("rider_a", "red"));
        }

        [TestCase(false)]
        [TestCase(true)]
        public void AFailedModelBundleEndsEveryWaiterWithoutAModel(bool remote)
        {
            BundleSettings.BundlesEnabled = remote;
            host.Serve("/bundles/characters/rider_a_red.bundle", "gone").status = 404;
            File.Delete(Path.Combine(Application.streamingAssetsPath, "characters/rider_a_red.bundle"));
            LogProbe.LogStart();
            Assert.IsTrue(RunAll(AssetBundleLoader.CreateModelAssetLoadRoutine("rider_a", "red", 0, 3),
                                 AssetBundleLoader.CreateModelAssetLoadRoutine("rider_a", "red", 0, 2)),
                          "both loads end");
            Assert.IsEmpty(AssetBundleLoader.loadingKeys);
            Assert.IsNull(AssetBundleLoader.GetLoadedPrefab("rider_a", "red"));
            Assert.Greater(LogProbe.LogEntryCount(), 0, "the failure is logged");
            if (remote)
                Assert.AreEqual(1, host.Requests("/bundles/characters/rider_a_red.bundle"), "fetched once");

            // The record the failure left is read, not dereferenced, by later loads and unloads.
            Assert.IsTrue(RunAll(AssetBundleLoader.CreateModelAssetLoadRoutine("rider_a", "red", 0, 3)));
            Assert.IsNull(AssetBundleLoader.GetLoadedPrefab("rider_a", "red"));
            AssetBundleLoader.UnloadBundlesAtOrBelow(3);
            Assert.IsEmpty(AssetBundleLoader.registry);
        }

        // Leaving a level releases its bundles, a model's too while its prefab
        // is still being read: the load ends, without a prefab, and says why.
        [Test]
        public void AModelWhoseBundleIsReleasedWhileItLoadsEndsWithoutAPrefab()
        {
            bool finished = false;
            PersistentCoroutineHost.Get().StartCoroutine(AssetBundleLoaderTests.Track(
                AssetBundleLoader.CreateModelAssetLoadRoutine("rider_a", "red", 0, 3), () => finished = true));
            Assert.IsTrue(Frames.RunUntil(() => finished || AssetBundleLoader.registry.Count > 0), "the bundle loads");
            Assert.IsFalse(finished, "the prefab is still being read");
            LogProbe.LogStart();
            AssetBundleLoader.UnloadAllBundles();
            Assert.IsTrue(Frames.RunUntil(() => finished), "the load ends");
            Assert.IsFalse(AssetBundleLoader.PrefabTable.ContainsKey(AssetBundleLoader.ModelKey("rider_a", "red")));
            var said = new List<string>();
            for (int i = 0; i < LogProbe.LogEntryCount(); ++i)
                said.Add(LogProbe.LogEntryMessage(i));
            Assert.That(said, Has.Some.StartsWith("AssetBundleLoader: the model bundle ").And.Contains("was released before"));
        }

        // Only rider_a has a model: the others are chosen, logged and skipped.
        [TestCase(new[] { "rider_a" }, 1)]
        [TestCase(new[] { "rider_a", "other_1" }, 1)]
        [TestCase(new[] { "other_1", "rider_a", "other_2" }, 2)]
        [TestCase(new[] { "other_1", "other_2", "rider_a", "other_3", "other_4", "other_5" }, 3)]
        [TestCase(new[] { "rider_a", "rider_a", "rider_a", "rider_a" }, 1)]
        public void TheCompetitorsAreThePlayersOwnAndUpToTwoOthers(string[] roster, int chosen)
        {
            PlayerSaveData data = SaveManager.Data;
            data.OwnedItems[0].Clear();
            foreach (string id in roster)
                data.OwnedItems[0].Add(new OwnedItemRecord(id, true));
            data.SetSelectedItemId(0, "rider_a");
            CompetitorModelPool pool = RaceFixture.Make("pool").AddComponent<CompetitorModelPool>();
            pool.StartLoading();
            Assert.IsTrue(Frames.RunUntil(() => pool.chosenCount >= 0 && pool.chosen.Count == 0, 300), "the loading ends " + pool.rosterCount + " " + pool.chosenCount + " " + pool.loadedCount + " " + pool.chosen.Count);
            Assert.AreEqual(roster.Length, pool.rosterCount);
            Assert.AreEqual(chosen, pool.chosenCount);
            Assert.AreEqual(1, pool.loadedCount, "the player's own model first, the others have none");
            Assert.AreEqual("rider_a_red_competitor", pool.competitors[0].name);
            Assert.IsFalse(pool.competitors[0].activeSelf);

            pool.StartLoading();
            Frames.Run(3);
            Assert.AreEqual(1, pool.competitors.Count, "loaded once per race");
        }

        [Test]
        public void MissingModelsEndTheRoutinesWithoutBuilding()
        {
            IEnumerator empty = AssetBundleLoader.CreateModelAssetLoadRoutine(string.Empty, "red", 0, 1);
            Assert.IsTrue(empty.MoveNext());
            Assert.AreEqual(false, empty.Current);
            Assert.IsFalse(empty.MoveNext());

            GameObject holder = Holder("holder");
            LogProbe.LogStart();
            Assert.IsTrue(RunAll(AssetBundleLoader.CreateRacerSpawnRoutine(
                holder, new RacerModelRequest(holder, "rider_a", "red", "board_b", "gold"), false, () => Assert.Fail("built"))));
            Assert.AreEqual(0, Anchor(holder).childCount);
            Assert.Greater(LogProbe.LogEntryCount(), 0, "the missing variant is logged");
            Assert.IsNull(AssetBundleLoader.GetLoadedPrefab("board_b", "gold"));
        }

        // A racer whose board or character is missing, or that has no anchor,
        // still raises its flag: the registry's wait for every racer ends.
        [TestCase("board_b", "gold", true)]
        [TestCase("missing_rider", "red", true)]
        [TestCase("board_b", "plain", false)]
        public void ARacerThatCannotBeBuiltDoesNotHoldTheRaceStart(string boardOrRider, string variant, bool withAnchor)
        {
            GameObject holder = withAnchor ? Holder("holder") : RaceFixture.Make("holder");
            RacerReadyFlag flag = holder.AddComponent<RacerReadyFlag>();
            var registry = RaceFixture.Make("registry").AddComponent<RacerRegistry>();
            registry.racerSlots.Add(holder);
            int readyCalls = 0;
            registry.RacersReady = () => ++readyCalls;
            RacerRegistry.RacerCount = 1;
            try
            {
                registry.StartCoroutine(registry.CreateWaitForRacersReady());
                bool rider = boardOrRider == "missing_rider";
                var request = new RacerModelRequest(holder, rider ? boardOrRider : "rider_a", "red",
                                                    rider ? "board_b" : boardOrRider, rider ? "plain" : variant);
                Assert.IsTrue(RunAll(AssetBundleLoader.CreateRacerSpawnRoutine(holder, request, false, () => Assert.Fail("built"))));
                Assert.IsTrue(flag.ready);
                Assert.IsTrue(Frames.RunUntil(() => readyCalls == 1, 5));
                // One error: the model without a file names itself; a racer
                // without an anchor is the error of its own.
                Assert.AreEqual(1, Errors().Count, string.Join("; ", Errors().ToArray()));
                if (withAnchor)
                    Assert.AreEqual(1, FoundationFixture.Logged(0, "no model file for " + boardOrRider));
                else
                    Assert.AreEqual(1, FoundationFixture.Logged(0, "racer holder races without its models"));
            }
            finally
            {
                RacerRegistry.RacerCount = 0;
            }
        }

        static List<string> Errors()
        {
            var errors = new List<string>();
            for (int i = 0; i < LogProbe.LogEntryCount(); ++i)
                if (LogProbe.LogEntryType(i) == 0)
                    errors.Add(LogProbe.LogEntryMessage(i));
            return errors;
        }

        // A racer's rider bundle missing: the one error names the file, no
        // line claims it loaded, and the racer still rides its board.
        [Test]
        public void AMissingRiderBundleIsNamedInOneErrorAndTheRacerRidesOn()
        {
            string file = Path.Combine(Application.streamingAssetsPath, "characters/rider_a_red.bundle");
            File.Delete(file);
            GameObject holder = Holder("holder");
            RacerReadyFlag flag = holder.AddComponent<RacerReadyFlag>();
            LogProbe.LogStart();
            Assert.IsTrue(RunAll(AssetBundleLoader.CreateRacerSpawnRoutine(
                holder, new RacerModelRequest(holder, "rider_a", "red", "board_b", "plain"), false, null)));
            List<string> errors = Errors();
            Assert.AreEqual(1, errors.Count, string.Join("; ", errors.ToArray()));
            StringAssert.Contains("characters/rider_a_red.bundle", errors[0]);
            for (int i = 0; i < LogProbe.LogEntryCount(); ++i)
            {
                string line = LogProbe.LogEntryMessage(i);
                Assert.IsFalse(line.StartsWith("AssetBundleLoader: loaded") && line.Contains("rider_a_red"), line);
            }
            Assert.IsTrue(flag.ready, "the race start is not held");
            Assert.AreEqual(1, Anchor(holder).childCount, "the board is mounted without its rider");
        }

        [Test]
        public void TagsReachEveryDescendant()
        {
            GameObject root = RaceFixture.Make("root");
            GameObject child = RaceFixture.Make("child");
            GameObject grandchild = RaceFixture.Make("grandchild");
            child.transform.parent = root.transform;
            grandchild.transform.parent = child.transform;
            AssetBundleLoader.SetTagRecursively(root, RacerTags.RivalTag);
            foreach (GameObject go in new[] { root, child, grandchild })
                Assert.AreEqual(RacerTags.RivalTag, go.tag, go.name);
        }
    }
}
