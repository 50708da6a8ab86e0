using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    [TestFixture]
    public class RivalRacerPoolTests : RaceTest
    {
        RivalRacerPool pool;
        readonly List<string> modelKeys = new List<string>();

        [TearDown]
        public void End()
        {
            if (pool != null)
                Object.DestroyImmediate(pool.gameObject);
            foreach (string key in modelKeys)
                AssetBundleLoader.PrefabTable.Remove(key);
            modelKeys.Clear();
        }

        void Model(string id)
        {
            GameObject prefab = RaceFixture.Make(id);
            prefab.SetActive(false);
            string key = AssetBundleLoader.ModelKey(id, RivalRacerPool.DefaultVariant);
            AssetBundleLoader.PrefabTable[key] = prefab;
            modelKeys.Add(key);
        }

        // The player selects "ann", whose rival stand-in is "ann_r".
        void Build(params string[] owned)
        {
            Build(30, owned);
        }

        void Build(int frames, params string[] owned)
        {
            GameUtility.SetPrefString(RivalRacerPool.ReplacementsKey,
                "{\"pairs\":[{\"name\":\"\",\"value\":\"x\"},{\"name\":\"ANN\",\"value\":\"ann_r\"}]}");
            SaveManager.Data.selectedItemIds[0] = "ann";
            foreach (string id in owned)
                SaveManager.Data.ownedItems[0].Add(new OwnedItemRecord(id, true));
            foreach (string id in new[] { "ann", "ann_r", "bob", "cat", "dan" })
                Model(id);
            pool = RaceFixture.Make("rivals").AddComponent<RivalRacerPool>();
            Frames.Run(frames);
        }

        static List<string> Names(RivalRacerPool pool)
        {
            var names = new List<string>();
            foreach (PooledRacer racer in pool.pool)
            {
                Assert.IsFalse(racer.GameObject.activeSelf);
                names.Add(racer.GameObject.name);
            }
            return names;
        }

        [Test]
        public void OneOwnedCharacterGivesOnlyThePlayersReplacement()
        {
            Build("ann");
            CollectionAssert.AreEqual(new[] { "ann_r" + RivalRacerPool.NameSuffix }, Names(pool));
            Assert.AreEqual(1, pool.expectedCount);
            Assert.AreEqual(1, pool.builtCount);
        }

        [Test]
        public void FourOwnedCharactersGiveTheReplacementAndTwoDistinctOthers()
        {
            Build("ann", "bob", "cat", "dan");
            List<string> names = Names(pool);
            Assert.AreEqual(3, names.Count);
            Assert.AreEqual("ann_r" + RivalRacerPool.NameSuffix, names[0]);
            CollectionAssert.AllItemsAreUnique(names);
            CollectionAssert.DoesNotContain(names, "ann" + RivalRacerPool.NameSuffix);
        }

        [Test]
        public void DrawingStopsWhenOnlyTheReplacementIsLeftToDraw()
        {
            Build("ann", "ann_r", "ann_r", "bob");
            List<string> names = Names(pool);
            CollectionAssert.AreEqual(new[] { "ann_r" + RivalRacerPool.NameSuffix, "bob" + RivalRacerPool.NameSuffix }, names);
        }

        // Loading the save empties its lists and reads new ones: a set drawn
        // from three owned characters still builds its second rival.
        [Test]
        public void ASaveLoadedWhileTheSetBuildsLeavesItsRivalsWhole()
        {
            Build(1, "ann", "ann_r", "bob");
            SaveManager.Save();
            SaveManager.Load();
            Frames.Run(30);
            CollectionAssert.AreEqual(new[] { "ann_r" + RivalRacerPool.NameSuffix, "bob" + RivalRacerPool.NameSuffix }, Names(pool));
            Assert.AreEqual(2, pool.builtCount);
            Assert.AreEqual(3, SaveManager.Data.ownedItems[0].Count);
        }

        [Test]
        public void TakingHandsOutTheFirstModelActiveAndAnEmptyPoolAnswersFalse()
        {
            Build("ann");
            RivalRacerAnimator racer;
            Assert.IsTrue(pool.TakeRacer(out racer));
            Assert.IsTrue(racer.gameObject.activeSelf);
            Assert.IsFalse(pool.TakeRacer(out racer));
            Assert.IsNull(racer);
            Assert.AreEqual(0, pool.pool.Count);
        }

        [Test]
        public void WithoutOwnedCharactersNoSetIsBuiltAndTheNextStartTriesAgain()
        {
            Build();
            Assert.AreEqual(-1, pool.expectedCount);
            Assert.AreEqual(0, pool.builtCount);
            Assert.AreEqual(1, FoundationFixture.Logged(0, "owns no character"));
            SaveManager.Data.ownedItems[0].Add(new OwnedItemRecord("ann", true));
            pool.StartBuilding();
            Frames.Run(30);
            Assert.AreEqual(1, pool.builtCount);
        }

        [TestCase("ann", "ann_r")]
        [TestCase("zed", RivalRacerPool.DefaultReplacement)]
        [TestCase(null, RivalRacerPool.DefaultReplacement)]
        public void ReplacementsAreFoundInAnyLetterCase(string name, string expected)
        {
            Build("ann");
            Assert.AreEqual(expected, pool.FindReplacement(name));
        }

        [TestCase("")]
        [TestCase("not json")]
        public void AMissingOrMalformedTableLeavesReplacementsUnread(string text)
        {
            GameUtility.SetPrefString(RivalRacerPool.ReplacementsKey, text);
            var reader = RaceFixture.Make("reader").AddComponent<RivalRacerPool>();
            Assert.DoesNotThrow(reader.ReadReplacements);
            Assert.IsNull(reader.replacements);
            Assert.AreEqual(RivalRacerPool.DefaultReplacement, reader.FindReplacement("ann"));
            Object.DestroyImmediate(reader);
        }
    }
}
